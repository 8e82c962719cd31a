/*
 * Copies bytes between one database client and the server on loopback, and raises a counter when
 * the direction of the traffic changes. The constructor has the listener bound before it starts
 * the thread, so the port is known as soon as the object exists. Serve takes clients in turn,
 * since Relay returns only when its connection ends or the relay stops. The owner reads and resets
 * the counters while the thread raises them, so they are atomic, as is the stop flag.
 */
#include "benchmarks/goals/WireRelay.h"

#include <ws2tcpip.h>

#include <stdexcept>

namespace bench {
namespace {

// A socket closed however the relay of one connection ends.
class Socket {
public:
    explicit Socket(SOCKET s) : s_(s) {}
    ~Socket() {
        if (s_ != INVALID_SOCKET) closesocket(s_);
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    SOCKET Get() const { return s_; }

private:
    SOCKET s_;
};

sockaddr_in Loopback(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<u_short>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

// Waits up to 100 ms for one of the sockets to be readable.
bool Readable(fd_set& set, SOCKET a, SOCKET b) {
    // select overwrites the set with the sockets that are ready, so it is filled again for every
    // wait.
    FD_ZERO(&set);
    FD_SET(a, &set);
    if (b != INVALID_SOCKET) FD_SET(b, &set);
    timeval wait{0, 100000};
    return select(0, &set, nullptr, nullptr, &wait) > 0;
}

bool SendAll(SOCKET to, const char* data, int length) {
    while (length > 0) {
        const int n = send(to, data, length, 0);
        if (n <= 0) return false;
        data += n;
        length -= n;
    }
    return true;
}

}  // namespace

WireRelay::WireRelay(int serverPort) : server_port_(serverPort) {
    WSADATA data;
    if (WSAStartup(MAKEWORD(2, 2), &data) != 0) throw std::runtime_error("no winsock");
    listener_ = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    // Port 0 lets the system pick a free port; getsockname then reads back which one it was.
    sockaddr_in address = Loopback(0);
    int length = sizeof address;
    if (listener_ == INVALID_SOCKET ||
        bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener_, 4) != 0 ||
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        if (listener_ != INVALID_SOCKET) closesocket(listener_);
        WSACleanup();
        throw std::runtime_error("cannot listen on loopback");
    }
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Serve(); });
}

WireRelay::~WireRelay() {
    stopping_ = true;
    // The thread uses the listener until it ends, so the join comes before the close. Its waits
    // time out, which lets it see the flag even when no traffic comes.
    thread_.join();
    closesocket(listener_);
    WSACleanup();
}

void WireRelay::Serve() {
    fd_set set;
    while (!stopping_) {
        if (!Readable(set, listener_, INVALID_SOCKET)) continue;
        SOCKET client = accept(listener_, nullptr, nullptr);
        if (client != INVALID_SOCKET) Relay(client);
    }
}

void WireRelay::Relay(SOCKET accepted) {
    Socket client(accepted);
    Socket server(socket(AF_INET, SOCK_STREAM, IPPROTO_TCP));
    sockaddr_in address = Loopback(server_port_);
    if (server.Get() == INVALID_SOCKET ||
        connect(server.Get(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        return;
    const BOOL on = TRUE;
    for (SOCKET s : {client.Get(), server.Get()})
        setsockopt(s, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&on), sizeof on);
    // A request read as two chunks and answered by one reply gives sent 1 and received 1: the
    // second chunk finds kFromClient already set.
    enum { kNone, kFromClient, kFromServer } last = kNone;
    char buffer[65536];
    fd_set set;
    while (!stopping_) {
        if (!Readable(set, client.Get(), server.Get())) continue;
        for (SOCKET from : {client.Get(), server.Get()}) {
            if (!FD_ISSET(from, &set)) continue;
            const int n = recv(from, buffer, sizeof buffer, 0);
            if (n <= 0) return;
            const bool fromClient = from == client.Get();
            // Counting comes before forwarding, so a client that has its reply finds it already
            // counted.
            if (fromClient && last != kFromClient) ++sent_;
            if (!fromClient && last != kFromServer) ++received_;
            last = fromClient ? kFromClient : kFromServer;
            if (!SendAll(fromClient ? server.Get() : client.Get(), buffer, n)) return;
        }
    }
}

}  // namespace bench
