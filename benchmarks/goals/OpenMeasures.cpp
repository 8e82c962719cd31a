#include <stdexcept>
#include <vector>

#include "benchmarks/Median.h"
#include "benchmarks/goals/Goal.h"
#include "benchmarks/goals/Measures.h"
#include "benchmarks/goals/ScriptedDialog.h"
#include "benchmarks/goals/Setup.h"
#include "data/ConnectionSettings.h"
#include "tests/hardening/Installation.h"
#include "tests/support/WireRelay.h"

namespace bench {
namespace {

using velmora::test::FbMode;
using velmora::test::FbTestDatabase;
using velmora::test::WireCount;
using velmora::test::WireRelay;

// Closes the dialog when it first settles, noting when that was.
class OpenScript : public DialogScript {
public:
    explicit OpenScript(std::function<void()> atSettled = {}) : at_settled_(std::move(atSettled)) {}
    bool Settled(HWND, Clock::time_point when) override {
        settled = when;
        if (at_settled_) at_settled_();
        return false;
    }
    Clock::time_point settled;

private:
    std::function<void()> at_settled_;
};

double OpenDialog(const host::VelmoraModule& module) {
    OpenScript script;
    const auto start = Clock::now();
    RunScripted(module, script);
    return MsBetween(start, script.settled);
}

double OpenBare(const isc::Client& client, const BareSource& source, size_t heads) {
    const auto start = Clock::now();
    BareDialog bare(client, source);
    PumpUntilSettled();
    const double ms = MsBetween(start, Clock::now());
    if (bare.HeadCount() != heads) throw std::runtime_error("the bare program lost heads");
    return ms;
}

std::string ServerPath(const FbTestDatabase& db) {
    return db.Database().substr(db.Database().find(':') + 1);
}

int ServerPort() {
    const char* port = std::getenv("VELMORA_FB_SERVER_PORT");
    return port && *port ? std::atoi(port) : 3050;
}

}  // namespace

void MeasureOpen(const host::VelmoraModule& module, FbMode mode, int runs) {
    isc::Client client(velmora::test::FbClientLibrary());
    for (int heads : {1000, 100000}) {
        FbTestDatabase db(mode);
        velmora::test::FillHeads(db, heads);
        Install(db);
        const auto [velmora, bare] = MedianTurns(
            runs, [&] { return OpenDialog(module); },
            [&] { return OpenBare(client, SourceOf(db), static_cast<size_t>(heads)); });
        PrintRatioGoal(
            std::string(Where()) + " " + (mode == FbMode::kEmbedded ? "embedded" : "server") +
                ", open to all painted, " + (heads == 1000 ? "1,000" : "100,000") + " heads (ms)",
            velmora, bare, heads == 1000 ? 1.2 : 1.1);
    }
}

void MeasureMessages(const host::VelmoraModule& module) {
    FbTestDatabase db(FbMode::kServer);
    velmora::test::FillHeads(db, 1000);
    WireRelay relay(ServerPort());
    const std::string relayed = "127.0.0.1/" + std::to_string(relay.Port()) + ":" + ServerPath(db);
    Install(db, relayed);
    isc::Client client(velmora::test::FbClientLibrary());
    const BareSource source = SourceOf(db, relayed);
    OpenDialog(module);  // the first run loads what later runs find loaded

    // A burst deferred by the client may or may not meet the next one on
    // the wire: the median of a few opens.
    std::vector<double> counts[4];
    for (int i = 0; i < 5; ++i) {
        WireCount velmora;
        relay.Reset();
        OpenScript script([&] { velmora = relay.Count(); });
        RunScripted(module, script);
        relay.Reset();
        BareDialog dialog(client, source);
        PumpUntilSettled();
        const WireCount bare = relay.Count();
        counts[0].push_back(velmora.sent);
        counts[1].push_back(velmora.received);
        counts[2].push_back(bare.sent);
        counts[3].push_back(bare.received);
    }
    // What the two further reads of the first head's lines cost the bare
    // program, its line select prepared already.
    WireCount rereads;
    {
        isc::Attachment attachment =
            BareAttach(client, source.database, source.user, source.password, source.role);
        BareSelect lines(client, "select * from VELMORA_S where HEAD_NO = ?");
        const auto ignore = [](const BareSelect::Row&) {};
        lines.Read(attachment, std::string("0000001"), ignore);
        relay.Reset();
        lines.Read(attachment, std::string("0000001"), ignore);
        lines.Read(attachment, std::string("0000001"), ignore);
        rereads = relay.Count();
    }
    std::fprintf(stderr, "messages: two line re-reads cost %ld sent, %ld received\n", rereads.sent,
                 rereads.received);
    const std::string name = std::string(Where()) + " server, database messages per open, ";
    PrintLimitGoal(name + "sent (baseline + 2 line reads)", Median(counts[0]), Median(counts[2]),
                   Median(counts[2]) + rereads.sent);
    PrintLimitGoal(name + "received (baseline + 2 line reads)", Median(counts[1]),
                   Median(counts[3]), Median(counts[3]) + rereads.received);
}

void MeasureConnect(int runs) {
    FbTestDatabase db(FbMode::kEmbedded);
    Install(db);
    isc::Client client(velmora::test::FbClientLibrary());
    const BareSource source = SourceOf(db);
    const auto [velmora, bare] = MedianTurns(
        runs,
        [&] {
            db::TSQLConnection connection("SQLConnection1", HereFolder());
            data::ApplyConnectionSettings(connection);
            const auto start = Clock::now();
            connection.Open();
            return MsBetween(start, Clock::now());
        },
        [&] {
            const auto start = Clock::now();
            isc::Attachment attachment =
                BareAttach(client, source.database, source.user, source.password, source.role);
            return MsBetween(start, Clock::now());
        });
    PrintRatioGoal(std::string(Where()) + " embedded, connect vs bare attach with the role (ms)",
                   velmora, bare, 1.05);
}

}  // namespace bench
