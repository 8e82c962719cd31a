// A relay between a database client and the Firebird server: a loopback
// port of its own that passes every byte on to the server, counts the
// bursts each way and, when asked, does to the next commit what a failing
// network or server would.
//
// A burst is what one side sends before the other answers: one request
// (with whatever the client deferred and sent along with it) or one reply.
// Bursts, not bytes or TCP segments, are what a round trip costs.
//
// The commit is told by its operation code at the end of a client's burst,
// so the server must not encrypt the wire (FbServerInstance's does not).
// One connection at a time, on its own thread; natively and under Wine.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace velmora::test {

struct WireCount {
    long sent = 0;      // client to server
    long received = 0;  // server to client
};

// What becomes of the next commit a client sends.
enum class CommitFate {
    kDelivered,   // passed on, and its answer too
    kAnswerLost,  // passed on; the server's answer is dropped and both sides cut
    kAnswerHeld,  // passed on; nothing of the server reaches the client any more
    kNeverSent,   // dropped, and both sides cut: the server never sees it
};

class WireRelay {
public:
    // Relays to the server on 127.0.0.1:`serverPort`.
    explicit WireRelay(int serverPort);
    ~WireRelay();
    WireRelay(const WireRelay&) = delete;
    WireRelay& operator=(const WireRelay&) = delete;

    int Port() const { return port_; }
    // `database` ("host/port:path", as a connection opens it) through the relay.
    std::string Relayed(const std::string& database) const;
    // The counts since the last Reset.
    WireCount Count() const { return {sent_.load(), received_.load()}; }
    void Reset() {
        sent_ = 0;
        received_ = 0;
    }

    // The next commit meets `fate`; `before` (may be empty) runs on the
    // relay's thread when the commit has arrived, before anything is done
    // with it (a test stalls the server there).
    void AtNextCommit(CommitFate fate, std::function<void()> before = {});
    // The commit AtNextCommit waited for has come by.
    bool CommitMet() const { return met_; }

private:
    using NativeSocket = std::uintptr_t;
    void Serve();
    void Relay(NativeSocket client);
    // What to do with a client's burst that ends with a commit; true: armed.
    bool TakeArmed(CommitFate& fate, std::function<void()>& before);

    int server_port_;
    int port_ = 0;
    NativeSocket listener_;
    std::atomic<long> sent_{0}, received_{0};
    std::atomic<bool> stopping_{false};
    std::mutex mutex_;
    bool armed_ = false;  // guarded by mutex_, with the two below
    CommitFate fate_ = CommitFate::kDelivered;
    std::function<void()> before_;
    std::atomic<bool> met_{false};
    std::thread thread_;
};

}  // namespace velmora::test
