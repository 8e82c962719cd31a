/*
 * Times the dialog's open and the connect against a bare program on the same data, and counts the
 * database messages one open costs. Each measure first creates a test database and installs
 * connection files for it, because both sides read their connection from this executable's folder.
 * Opens run under the message watch, which calls OpenScript at the first settling; the figures are
 * then reduced to medians and printed against a limit.
 */
#include <algorithm>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <vector>

#include "benchmarks/Median.h"
#include "benchmarks/goals/Goal.h"
#include "benchmarks/goals/Measures.h"
#include "benchmarks/goals/ScriptedDialog.h"
#include "benchmarks/goals/Setup.h"
#include "data/ConnectionSettings.h"
#include "os/CodePage.h"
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
        // Taken before the callback runs, so the callback's own work does not count in the open
        // time.
        settled = when;
        if (at_settled_) at_settled_();
        // Returning false makes the watch post the close and ignore later messages, so one run
        // settles once.
        return false;
    }
    Clock::time_point settled;

private:
    std::function<void()> at_settled_;
};

// The clock covers the hook's setup and ShowDlg up to the settling, not the closing after it.
// `settled` is always set on return: RunScripted throws when the run ends before the script did.
double OpenDialog(const host::VelmoraModule& module) {
    OpenScript script;
    const auto start = Clock::now();
    RunScripted(module, script);
    return MsBetween(start, script.settled);
}

// The bare program under the same watch as the dialog: its settling is told
// by the same hook and marker, whose cost both sides then bear.
double OpenBare(size_t heads) {
    OpenScript script;
    size_t shown = 0;
    const auto start = Clock::now();
    RunWatched(
        [&] {
            // Built inside the watched call, so its construction counts in the open time.
            BareDialog bare(HereFolder());
            // Read here because `bare` is gone once this function returns.
            shown = bare.HeadCount();
            RunUntilDestroyed(bare.Hwnd());
            return std::string();
        },
        script);
    // With fewer heads the bare program would have done less work and the ratio would mean
    // nothing.
    if (shown != heads) throw std::runtime_error("the bare program lost heads");
    return MsBetween(start, script.settled);
}

// Knows just the three sizes MeasureOpen uses; another number would be named "1,000,000".
const char* HeadsName(int heads) {
    return heads == 1000 ? "1,000" : heads == 100000 ? "100,000" : "1,000,000";
}

std::string ServerPath(const FbTestDatabase& db) {
    return db.Database().substr(db.Database().find(':') + 1);
}

// An empty port means Firebird's usual 3050.
int ServerPort() {
    const std::string port = velmora::test::SharedFbServer().port;
    return port.empty() ? 3050 : std::stoi(port);
}

}  // namespace

// Every size gets its own database and installation. The medians come back in the order of
// `works`: 0 this build, 1 the bare program, 2 the base when there is one. At a million heads
// `runs` is divided by three but never below 3: 30 becomes 10, 6 becomes 3.
void MeasureOpen(const host::VelmoraModule& module, FbMode mode, int runs) {
    // VELMORA_GOAL_BASE: the build folder of a base to compare this build
    // with, its opens in turns with this build's and the bare program's.
    const char* baseFolder = std::getenv("VELMORA_GOAL_BASE");
    std::optional<host::VelmoraModule> base;
    if (baseFolder && *baseFolder)
        base.emplace(os::AnsiToWide(
            velmora::test::LocalPathOf(std::string(baseFolder) + "/plugin/Velmora.dll")));
    const std::string driver = VELMORA_DRIVER_LIBRARY;
    // `baseFolder` may be null, so it is turned into a string only when a base was loaded.
    const std::string baseDriver = base ? std::string(baseFolder) + "/driver/dbexpint.dll" : "";
    for (int heads : {1000, 100000, 1000000}) {
        FbTestDatabase db(mode);
        velmora::test::FillHeads(db, heads);
        Install(db);
        std::vector<std::function<double()>> works = {
            [&] {
                // The base's turn leaves its own driver in the drivers file, so this build's
                // driver is put back before each open. The rewrite is not timed: the clock starts
                // inside OpenDialog.
                if (base) InstallDriver(driver);
                return OpenDialog(module);
            },
            [&] { return OpenBare(static_cast<size_t>(heads)); }};
        if (base)
            works.push_back([&] {
                InstallDriver(baseDriver);
                return OpenDialog(*base);
            });
        // A million heads take seconds a run: fewer runs.
        const std::vector<double> ms =
            MedianTurns(heads == 1000000 ? std::max(3, runs / 3) : runs, works);
        const std::string name = std::string(Where()) + " " +
                                 (mode == FbMode::kEmbedded ? "embedded" : "server") +
                                 ", open to all painted, " + HeadsName(heads) + " heads (ms)";
        // The smallest size gets the looser ratio, 1.1 instead of 1.05: a bare open of 100 ms goes
        // with 110 ms at 1,000 heads and 105 ms above.
        PrintRatioGoal(name, ms[0], ms[1], heads == 1000 ? 1.1 : 1.05);
        if (base)
            std::fprintf(stderr, "base: %s: this build %.2f, base %.2f, ratio %.3f\n", name.c_str(),
                         ms[0], ms[2], ms[0] / ms[2]);
    }
}

// Runs the dialog and the bare program through the same relay and compares their bursts. Server
// mode is needed, as the relay sits on the network connection between client and server.
void MeasureMessages(const host::VelmoraModule& module) {
    FbTestDatabase db(FbMode::kServer);
    velmora::test::FillHeads(db, 1000);
    WireRelay relay(ServerPort());
    const std::string relayed = "127.0.0.1/" + std::to_string(relay.Port()) + ":" + ServerPath(db);
    Install(db, relayed);
    // Must follow Install, whose files it reads; the bare attach below therefore goes through the
    // relay too.
    const BareSource source = ReadBareConnection(HereFolder());
    isc::Client client(source.vendorLib);
    OpenDialog(module);  // the first run loads what later runs find loaded

    // A burst deferred by the client may or may not meet the next one on
    // the wire: the median of a few opens.
    std::vector<double> counts[4];
    for (int i = 0; i < 5; ++i) {
        WireCount velmora;
        relay.Reset();
        // Counted while the dialog is still open, so what closing it sends is left out.
        OpenScript script([&] { velmora = relay.Count(); });
        RunScripted(module, script);
        // Drops the messages of the dialog's closing before the bare program starts.
        relay.Reset();
        BareDialog dialog(HereFolder());
        PumpUntilSettled();
        // Also taken before the window goes away, at the same point as the dialog's count.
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
        // This first read prepares the select. It comes before the Reset, so that only the two
        // repeated reads are counted.
        lines.Read(attachment, std::string("0000001"), ignore);
        relay.Reset();
        lines.Read(attachment, std::string("0000001"), ignore);
        lines.Read(attachment, std::string("0000001"), ignore);
        rereads = relay.Count();
    }
    std::fprintf(stderr, "messages: two line re-reads cost %ld sent, %ld received\n", rereads.sent,
                 rereads.received);
    const std::string name = std::string(Where()) + " server, database messages per open, ";
    // The limit is the bare median plus the cost of the re-reads: 20 sent by the bare program and
    // 4 for the re-reads allow 24.
    PrintLimitGoal(name + "sent (baseline + 2 line reads)", Median(counts[0]), Median(counts[2]),
                   Median(counts[2]) + rereads.sent);
    PrintLimitGoal(name + "received (baseline + 2 line reads)", Median(counts[1]),
                   Median(counts[3]), Median(counts[3]) + rereads.received);
}

void MeasureConnect(int runs) {
    FbTestDatabase db(FbMode::kEmbedded);
    Install(db);
    // Created once before the turns, so its setup is in neither figure.
    isc::Client client(velmora::test::FbClientLibrary());
    const auto [velmora, bare] = MedianTurns(
        runs,
        [&] {
            db::TSQLConnection connection("SQLConnection1", HereFolder());
            data::ApplyConnectionSettings(connection);
            // Started after the settings are applied: the figure is that of Open alone.
            const auto start = Clock::now();
            connection.Open();
            // The time is worked out before `connection` is destroyed, so disconnecting is not in
            // it. The same holds for the attachment below.
            return MsBetween(start, Clock::now());
        },
        [&] {
            // Here the clock also covers reading the connection files, as the printed name says.
            const auto start = Clock::now();
            const BareSource source = ReadBareConnection(HereFolder());
            isc::Attachment attachment =
                BareAttach(client, source.database, source.user, source.password, source.role);
            return MsBetween(start, Clock::now());
        });
    PrintRatioGoal(std::string(Where()) +
                       " embedded, connect vs the connection files read with the profile API and "
                       "a bare attach with the role (ms)",
                   velmora, bare, 1.05);
}

}  // namespace bench
