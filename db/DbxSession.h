// What a connected TSQLConnection holds of its driver: the driver object
// and its connection object, and the library their code lives in. Shared
// with the statements prepared on it, so the driver's code and objects stay
// valid for as long as any of them is used; released (connection object
// first, then the driver object) when the last holder goes.
#pragma once

#include <string>

#include "driver/DriverLoader.h"
#include "driver/dbx_driver.h"

namespace db {

class TDbxSession {
public:
    // `driver` has been loaded and checked.
    TDbxSession(dbx::LoadedDriver driver, std::string owner);
    ~TDbxSession();
    TDbxSession(const TDbxSession&) = delete;
    TDbxSession& operator=(const TDbxSession&) = delete;

    const dbx_api& Api() const { return driver_.Api(); }
    dbx_driver* Driver() const { return driver_.Driver(); }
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
    dbx::LoadedDriver driver_;
    dbx_connection* conn_ = nullptr;
    std::string owner_;
    bool connected_ = false;
};

}  // namespace db
