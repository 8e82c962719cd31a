// A Firebird server of one test's own (tests/support/fb-instance.sh): its
// own folder under /tmp, its own port and SYSDBA password, started when the
// object is made and removed with it, so a test may kill, stall, restart or
// shut it down without touching the test bed's server.
//
//   FbServerInstance server;                 // running
//   FbTestDatabase db(server.Address());     // a database on it
//   server.Kill();  ...  server.Start();
//
// Needs root (the server runs as the firebird user); FbServerInstanceMissing()
// says why a test cannot have one. Works natively and under Wine (the script
// runs as a Unix process). Failures throw std::runtime_error.
#pragma once

#include <optional>
#include <string>

#include "tests/support/FbTestDatabase.h"

namespace velmora::test {

class FbServerInstance {
public:
    FbServerInstance();
    ~FbServerInstance();
    FbServerInstance(const FbServerInstance&) = delete;
    FbServerInstance& operator=(const FbServerInstance&) = delete;

    const FbServerAddress& Address() const { return address_; }

    // Each returns once done: Start once the server listens, Stop and Kill
    // once its process is gone.
    void Start();
    void Stop();
    void Kill();   // as a crash: no clean end of its attachments
    void Stall();  // frozen: it holds its connections and answers nothing
    void Resume();
    // gfix `options` ("-shut full -force 0", "-online") on `db`, through this server.
    void Gfix(const FbTestDatabase& db, const std::string& options);

private:
    std::string Command(const std::string& command, const std::string& arguments = "") const;
    void Run(const std::string& command, const std::string& arguments = "") const;

    std::string folder_;  // Unix path
    FbServerAddress address_;
};

// Why this run cannot start a server of its own, or nullopt.
std::optional<std::string> FbServerInstanceMissing();

// Runs a Unix shell command line and waits for it; true when it exited 0.
// Under Wine the command runs as a native process.
bool RunUnixCommand(const std::string& command);

}  // namespace velmora::test

// First statement of a test that needs a server of its own; skips (or
// fails, under VELMORA_REQUIRE_SERVER=1) when it cannot have one.
#define VELMORA_NEED_FB_SERVER_INSTANCE()                                        \
    do {                                                                         \
        if (auto velmora_missing = ::velmora::test::FbServerInstanceMissing()) { \
            if (::velmora::test::FbServerRequired()) FAIL() << *velmora_missing; \
            GTEST_SKIP() << *velmora_missing;                                    \
        }                                                                        \
    } while (0)
