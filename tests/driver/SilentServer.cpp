/*
 * Opens a loopback listener and serves it on a thread of its own. Serve() collects connections
 * without reading or writing, until Close() sets stop_ or the bound passes and sets timed_out_.
 * Close() joins the thread before it reads the result, and the destructor calls it too, so a
 * second call must do no harm.
 */
#include "SilentServer.h"

#include <vector>

#ifdef _WIN32
#include <winsock2.h>
#include <ws2tcpip.h>
using Socket = SOCKET;
static void CloseSocket(Socket s) {
    closesocket(s);
}
#else
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/select.h>
#include <sys/socket.h>
#include <unistd.h>
using Socket = int;
static void CloseSocket(Socket s) {
    close(s);
}
#endif

namespace velmora::test {

SilentServer::SilentServer(std::chrono::seconds bound) {
#ifdef _WIN32
    WSADATA data;
    WSAStartup(MAKEWORD(2, 2), &data);
#endif
    const Socket listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free one; getsockname() then tells which.
    address.sin_port = 0;
    bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
    listen(listener, 4);
    socklen_t length = sizeof address;
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    listener_ = static_cast<intptr_t>(listener);
    // Started last, because Serve() reads listener_.
    thread_ = std::thread([this, bound] { Serve(bound); });
}

SilentServer::~SilentServer() {
    Close();
}

bool SilentServer::Close() {
    stop_ = true;
    // Joined before the listener is closed, as the thread still selects on it.
    if (thread_.joinable()) thread_.join();
    if (listener_ != -1) {
        CloseSocket(static_cast<Socket>(listener_));
        listener_ = -1;
#ifdef _WIN32
        WSACleanup();
#endif
    }
    return !timed_out_;
}

void SilentServer::Serve(std::chrono::seconds bound) {
    const Socket listener = static_cast<Socket>(listener_);
    const auto end = std::chrono::steady_clock::now() + bound;
    std::vector<Socket> accepted;
    while (!stop_) {
        if (std::chrono::steady_clock::now() >= end) {
            timed_out_ = true;
            break;
        }
        fd_set ready;
        FD_ZERO(&ready);
        FD_SET(listener, &ready);
        // A tenth of a second, so that stop_ and the bound are looked at regularly even when
        // nobody connects.
        timeval wait{0, 100000};
        if (select(static_cast<int>(listener) + 1, &ready, nullptr, nullptr, &wait) > 0)
            accepted.push_back(accept(listener, nullptr, nullptr));
    }
    for (const Socket s : accepted) CloseSocket(s);
}

}  // namespace velmora::test
