// A watch over the database calls that may wait on the server (connect,
// execute, fetch, commit...): told when one starts and when it ends, so
// that something on another thread (the dialog's wait box) can offer to
// cancel a call that takes long. No window or thread here: the watch is
// whatever the connection's owner sets (TSQLConnection::SetCallWatch).
#pragma once

namespace db {

// The call that runs; Cancel may be called from any thread until the watch
// hears that the call has ended.
class TCancellableCall {
public:
    // force: close the connection's side at once, for a server that
    // answers nothing (the call then fails as a lost connection).
    virtual void Cancel(bool force) noexcept = 0;

protected:
    ~TCancellableCall() = default;
};

class TCallWatch {
public:
    // On the calling thread, in pairs, never nested.
    virtual void CallStarted(TCancellableCall& call) noexcept = 0;
    virtual void CallEnded() noexcept = 0;

protected:
    ~TCallWatch() = default;
};

// Tells `watch` (may be null) about one call for the life of the object.
class TWatchedCall {
public:
    TWatchedCall(TCallWatch* watch, TCancellableCall& call) : watch_(watch) {
        if (watch_) watch_->CallStarted(call);
    }
    ~TWatchedCall() {
        if (watch_) watch_->CallEnded();
    }
    TWatchedCall(const TWatchedCall&) = delete;
    TWatchedCall& operator=(const TWatchedCall&) = delete;

private:
    TCallWatch* watch_;
};

}  // namespace db
