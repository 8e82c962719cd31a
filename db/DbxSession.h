// What a connected TSQLConnection holds of its driver: the driver object
// and its connection object, and the library their code lives in. Shared
// with the statements prepared on it, so the driver's code and objects stay
// valid for as long as any of them is used; released (connection object
// first, then the driver object) when the last holder goes.
#pragma once

#include <atomic>
#include <string>

#include "base/UniqueHandle.h"
#include "db/CallWatch.h"
#include "driver/DriverLoader.h"
#include "driver/dbx_driver.h"

namespace db {

// Gives a connection object back through the driver's table.
struct ReleaseConnection {
    const dbx_api* api = nullptr;
    void operator()(dbx_connection* conn) const noexcept { api->connection_release(conn); }
};

class TDbxSession final : public TCancellableCall {
public:
    // `driver` has been loaded and checked. Creates the driver's connection
    // object; raises the driver's error (and releases the driver) when it
    // cannot.
    TDbxSession(dbx::LoadedDriver driver, std::string owner);
    ~TDbxSession();
    TDbxSession(const TDbxSession&) = delete;
    TDbxSession& operator=(const TDbxSession&) = delete;

    const dbx_api& Api() const { return driver_.Api(); }
    dbx_driver* Driver() const { return driver_.Driver(); }
    dbx_connection* Connection() const { return conn_.Get(); }

    // True from a successful connect until Disconnect, or until a call
    // finds the connection lost.
    bool Connected() const { return connected_ && !lost_; }
    bool Lost() const { return lost_; }
    void MarkConnected() { connected_ = true; }
    // Disconnects the driver's connection; its answer is ignored.
    void Disconnect() noexcept;

    // Raises the EDatabaseError of a failed driver call; nothing for DBX_OK.
    // A connection found lost after connecting is marked so and raised
    // with texts::ConnectionLost(), whatever the database said; a call
    // cancelled and a line another user holds get words of ours too
    // (db/UserTexts.h).
    void Check(dbx_status status) const;

    // The calls that may wait on the server go through Watched, so the
    // connection's watch hears of them.
    void SetCallWatch(TCallWatch* watch) { watch_ = watch; }
    // Runs `call`, one driver call, with the watch told while it runs;
    // returns what the call returns (its status).
    template <typename Call>
    decltype(auto) Watched(Call call) {
        TWatchedCall watched(watch_, *this);
        return call();
    }
    // A Cancel of a call that ends the transaction or the connection lets
    // go of the connection at once: a commit cannot be called back halfway,
    // so waiting for the server to refuse the cancel would only keep the
    // user waiting. (A commit cut off so has an unknown outcome.)
    void Cancel(bool force) noexcept override;

    // While one lives, the session's calls end a transaction or the
    // connection (see Cancel).
    class Ending {
    public:
        explicit Ending(TDbxSession& session) : session_(session) { session_.ending_ = true; }
        ~Ending() { session_.ending_ = false; }
        Ending(const Ending&) = delete;
        Ending& operator=(const Ending&) = delete;

    private:
        TDbxSession& session_;
    };
    // Raises "<owner>: Cannot perform this operation on a closed connection"
    // unless connected.
    void CheckConnected() const;

private:
    dbx::LoadedDriver driver_;
    // Goes before driver_, the object it was created from.
    base::UniqueHandle<dbx_connection*, ReleaseConnection> conn_;
    std::string owner_;
    bool connected_ = false;
    mutable bool lost_ = false;
    TCallWatch* watch_ = nullptr;
    std::atomic<bool> ending_{false};  // read by Cancel on the watch's thread
};

}  // namespace db
