#include "tests/support/WireRelay.h"

#ifdef _WIN32
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/select.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace velmora::test {
namespace {

#ifdef _WIN32
using Sock = SOCKET;
const Sock kNoSocket = INVALID_SOCKET;
void CloseSocket(Sock s) {
    closesocket(s);
}
struct Sockets {
    Sockets() {
        WSADATA data;
        if (WSAStartup(MAKEWORD(2, 2), &data) != 0) throw std::runtime_error("no winsock");
    }
    ~Sockets() { WSACleanup(); }
};
#else
using Sock = int;
const Sock kNoSocket = -1;
void CloseSocket(Sock s) {
    close(s);
}
struct Sockets {};
#endif

// A socket closed however the relay of one connection ends.
class Socket {
public:
    explicit Socket(Sock s) : s_(s) {}
    ~Socket() { Close(); }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    Sock Get() const { return s_; }
    void Close() {
        if (s_ != kNoSocket) CloseSocket(s_);
        s_ = kNoSocket;
    }

private:
    Sock s_;
};

sockaddr_in Loopback(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

// Waits up to 100 ms for one of the sockets to be readable.
bool Readable(fd_set& set, Sock a, Sock b) {
    FD_ZERO(&set);
    FD_SET(a, &set);
    if (b != kNoSocket) FD_SET(b, &set);
    timeval wait{0, 100000};
    const int highest = static_cast<int>(b == kNoSocket ? a : std::max(a, b));
    return select(highest + 1, &set, nullptr, nullptr, &wait) > 0;
}

bool SendAll(Sock to, const char* data, int length) {
    while (length > 0) {
        const int n = static_cast<int>(send(to, data, static_cast<size_t>(length), 0));
        if (n <= 0) return false;
        data += n;
        length -= n;
    }
    return true;
}

// A burst of the client that ends with a commit: the operation (30, as a
// big-endian 32-bit number) and the transaction's handle, 8 bytes.
bool EndsWithCommit(const char* data, int length) {
    static const unsigned char kCommit[4] = {0, 0, 0, 30};
    return length >= 8 && std::memcmp(data + length - 8, kCommit, sizeof kCommit) == 0;
}

}  // namespace

WireRelay::WireRelay(int serverPort) : server_port_(serverPort) {
    [[maybe_unused]] static Sockets sockets;  // started once for the process, as Winsock wants
    const Sock listener = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address = Loopback(0);
    socklen_t length = sizeof address;
    if (listener == kNoSocket ||
        bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener, 4) != 0 ||
        getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        if (listener != kNoSocket) CloseSocket(listener);
        throw std::runtime_error("cannot listen on loopback");
    }
    listener_ = static_cast<NativeSocket>(listener);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Serve(); });
}

WireRelay::~WireRelay() {
    stopping_ = true;
    thread_.join();
    CloseSocket(static_cast<Sock>(listener_));
}

std::string WireRelay::Relayed(const std::string& database) const {
    return "127.0.0.1/" + std::to_string(port_) + database.substr(database.find(':'));
}

void WireRelay::AtNextCommit(CommitFate fate, std::function<void()> before) {
    std::lock_guard lock(mutex_);
    armed_ = true;
    fate_ = fate;
    before_ = std::move(before);
    met_ = false;
}

bool WireRelay::TakeArmed(CommitFate& fate, std::function<void()>& before) {
    std::lock_guard lock(mutex_);
    if (!armed_) return false;
    armed_ = false;
    fate = fate_;
    before = std::move(before_);
    return true;
}

void WireRelay::Serve() {
    const Sock listener = static_cast<Sock>(listener_);
    fd_set set;
    while (!stopping_) {
        if (!Readable(set, listener, kNoSocket)) continue;
        const Sock client = accept(listener, nullptr, nullptr);
        if (client != kNoSocket) Relay(static_cast<NativeSocket>(client));
    }
}

void WireRelay::Relay(NativeSocket accepted) {
    Socket client(static_cast<Sock>(accepted));
    Socket server(socket(AF_INET, SOCK_STREAM, IPPROTO_TCP));
    sockaddr_in address = Loopback(server_port_);
    if (server.Get() == kNoSocket ||
        connect(server.Get(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        return;
    const int on = 1;
    for (Sock s : {client.Get(), server.Get()})
        setsockopt(s, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&on), sizeof on);
    enum { kNone, kFromClient, kFromServer } last = kNone;
    // After a commit whose answer is dropped: what the server sends next.
    enum { kPass, kDropThenCut, kDropAll } answers = kPass;
    char buffer[65536];
    fd_set set;
    while (!stopping_) {
        if (!Readable(set, client.Get(), server.Get())) continue;
        for (Sock from : {client.Get(), server.Get()}) {
            if (!FD_ISSET(from, &set)) continue;
            const int n = static_cast<int>(recv(from, buffer, sizeof buffer, 0));
            if (n <= 0) return;
            const bool fromClient = from == client.Get();
            if (fromClient && last != kFromClient) ++sent_;
            if (!fromClient && last != kFromServer) ++received_;
            last = fromClient ? kFromClient : kFromServer;
            if (!fromClient && answers != kPass) {
                if (answers == kDropThenCut) return;  // the answer came, and is lost
                continue;
            }
            CommitFate fate;
            std::function<void()> before;
            if (fromClient && EndsWithCommit(buffer, n) && TakeArmed(fate, before)) {
                if (before) before();
                met_ = true;
                if (fate == CommitFate::kNeverSent) return;
                if (fate == CommitFate::kAnswerLost) answers = kDropThenCut;
                if (fate == CommitFate::kAnswerHeld) answers = kDropAll;
            }
            if (!SendAll(fromClient ? server.Get() : client.Get(), buffer, n)) return;
        }
    }
}

}  // namespace velmora::test
