#include "tests/support/FbServerInstance.h"

#include <random>
#include <stdexcept>

namespace velmora::test {
namespace {

// Ports above the usual services and below the ephemeral range.
int RandomPort() {
    std::random_device device;
    return std::uniform_int_distribution<int>(20000, 29999)(device);
}

}  // namespace

std::optional<std::string> FbServerInstanceMissing() {
    // The test bed's server variables are set only where root runs the test
    // bed, which a server of one's own needs as well.
    return FbServerMissing();
}

FbServerInstance::FbServerInstance() : folder_("/tmp/velmora-fbserver-" + RandomName()) {
    address_.host = "127.0.0.1";  // where the server listens, whatever "localhost" resolves to
    address_.password = RandomName() + RandomName();
    address_.dbdir = folder_ + "/db";
    // A port another run took in the meantime: try another.
    for (int attempt = 0; attempt < 5; ++attempt) {
        address_.port = std::to_string(RandomPort());
        if (RunUnixCommand(Command("start", address_.port + " " + address_.password))) return;
    }
    RunUnixCommand(Command("remove"));
    throw std::runtime_error("cannot start a Firebird server of the test's own in " + folder_);
}

FbServerInstance::~FbServerInstance() {
    RunUnixCommand(Command("remove"));
}

std::string FbServerInstance::Command(const std::string& command,
                                      const std::string& arguments) const {
    return std::string(VELMORA_FB_INSTANCE_SCRIPT) + " " + command + " " + folder_ + " " +
           arguments;
}

void FbServerInstance::Run(const std::string& command, const std::string& arguments) const {
    if (!RunUnixCommand(Command(command, arguments)))
        throw std::runtime_error("failed: fb-instance.sh " + command + " " + arguments);
}

void FbServerInstance::Start() {
    Run("start", address_.port + " " + address_.password);
}
void FbServerInstance::Stop() {
    Run("stop");
}
void FbServerInstance::Kill() {
    Run("kill");
}
void FbServerInstance::Stall() {
    Run("stall");
}
void FbServerInstance::Resume() {
    Run("resume");
}
void FbServerInstance::Gfix(const FbTestDatabase& db, const std::string& options) {
    Run("gfix", db.UnixFile() + " " + options);
}

}  // namespace velmora::test
