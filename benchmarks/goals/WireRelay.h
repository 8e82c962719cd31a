// Counts the messages between a database client and the Firebird server:
// a relay on a loopback port of its own that passes every byte on to the
// server and counts the bursts each way. A burst is what one side sends
// before the other answers: one request (with whatever the client deferred
// and sent along with it) or one reply. Bursts, not bytes or TCP segments,
// are what a round trip costs, and the wire's encryption does not hide
// them. One connection at a time, on its own thread.
#pragma once

#include <winsock2.h>

#include <atomic>
#include <string>
#include <thread>

namespace bench {

struct WireCount {
    long sent = 0;      // client to server
    long received = 0;  // server to client
};

class WireRelay {
public:
    // Relays to the server on 127.0.0.1:`serverPort`.
    explicit WireRelay(int serverPort);
    ~WireRelay();
    WireRelay(const WireRelay&) = delete;
    WireRelay& operator=(const WireRelay&) = delete;

    int Port() const { return port_; }
    // The counts since the last Reset.
    WireCount Count() const { return {sent_.load(), received_.load()}; }
    void Reset() {
        sent_ = 0;
        received_ = 0;
    }

private:
    void Serve();
    void Relay(SOCKET client);

    int server_port_;
    int port_ = 0;
    SOCKET listener_ = INVALID_SOCKET;
    std::atomic<long> sent_{0}, received_{0};
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

}  // namespace bench
