// What a connected TSQLConnection holds of its driver: the driver object
// and its connection object, and the library their code lives in. Shared
// with the statements prepared on it, so the driver's code and objects stay
// valid for as long as any of them is used; released (connection object
// first, then the driver object) when the last holder goes.
#pragma once

#include <memory>
#include <string>

#include "driver/dbx_driver.h"

namespace os {
class Library;
}

namespace db {

class TDbxSession {
public:
    TDbxSession(std::shared_ptr<os::Library> library, dbx_driver* driver, std::string owner);
    ~TDbxSession();
    TDbxSession(const TDbxSession&) = delete;
    TDbxSession& operator=(const TDbxSession&) = delete;

    const dbx_api& Api() const { return *driver_->api; }
    dbx_driver* Driver() const { return driver_; }
    dbx_connection* Connection() const { return conn_; }
    void SetConnection(dbx_connection* conn) { conn_ = conn; }

    // True from a successful connect until Disconnect.
    bool Connected() const { return connected_; }
    void MarkConnected() { connected_ = true; }
    // Disconnects the driver's connection; its answer is ignored.
    void Disconnect() noexcept;

    // Raises the EDatabaseError of a failed driver call; nothing for DBX_OK.
    void Check(dbx_status status) const;
    // Raises "<owner>: Cannot perform this operation on a closed connection"
    // unless connected.
    void CheckConnected() const;

private:
    std::shared_ptr<os::Library> library_;
    dbx_driver* driver_;
    dbx_connection* conn_ = nullptr;
    std::string owner_;
    bool connected_ = false;
};

}  // namespace db
