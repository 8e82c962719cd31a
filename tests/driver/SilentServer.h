// A TCP listener on loopback that accepts connections and never answers:
// a server that hangs. It holds what it accepted until Close() or until
// `bound` has passed, and tells which of the two ended it.
#pragma once

#include <atomic>
#include <chrono>
#include <thread>

namespace velmora::test {

class SilentServer {
public:
    explicit SilentServer(std::chrono::seconds bound);
    ~SilentServer();
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;

    int Port() const { return port_; }
    // Drops the connections; true when the bound had not yet run out.
    bool Close();

private:
    void Serve(std::chrono::seconds bound);

    intptr_t listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<bool> timed_out_{false};
    std::thread thread_;
};

}  // namespace velmora::test
