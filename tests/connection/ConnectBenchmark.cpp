// How long a connect of TSQLConnection takes (files read, driver obtained,
// options passed, attached, quote character and transaction support read,
// then closed again), as a ratio against a bare attach and detach through
// the client API, in the same run on the same embedded database.
// A measuring program, not a test: it prints the medians and the ratio.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "driver/isc/IscClient.h"
#include "tests/connection/ConnectionFiles.h"
#include "tests/support/FbTestDatabase.h"

namespace {

using Clock = std::chrono::steady_clock;

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double Micros(Clock::time_point since) {
    return std::chrono::duration<double, std::micro>(Clock::now() - since).count();
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 50;
    velmora::test::FbTestDatabase database;
    velmora::test::ConnectionFiles files;
    files.WriteConnections("[Orvalis]\nDriverName=Interbase\nDatabase=" + database.Database() +
                           "\nRoleName=RoleName\nUser_Name=SYSDBA\nPassword=\nServerCharSet=\n"
                           "SQLDialect=3\nBlobSize=200\nCommitRetain=False\nWaitOnLocks=True\n"
                           "ErrorResourceFile=\nLocaleCode=0000\n"
                           "Interbase TransIsolation=ReadCommited\nTrim Char=False\n");
    files.WriteDrivers(
        std::string("[Interbase]\nLibraryName=") + velmora::test::LocalPathOf(DRIVER_LIBRARY) +
        "\nGetDriverFunc=getSQLDriverINTERBASE\nVendorLib=" + velmora::test::FbClientLibrary() +
        "\n");

    isc::Client client(velmora::test::FbClientLibrary());
    if (!client.Loaded()) {
        std::fprintf(stderr, "%s\n", client.Error().c_str());
        return 1;
    }
    const std::string dpb = std::string("\x01\x1c\x06SYSDBA", 9);
    auto bare = [&] {
        isc::StatusVector status{};
        isc::Handle db{};
        client.Api().attach_database(status, static_cast<int16_t>(database.Database().size()),
                                     database.Database().c_str(), &db,
                                     static_cast<int16_t>(dpb.size()), dpb.data());
        if (status[0] == 1 && status[1] != 0) throw std::runtime_error(client.Interpret(status));
        client.Api().detach_database(status, &db);
    };
    auto connection = files.NewConnection();
    auto connect = [&] {
        connection->Open();
        connection->Close();
    };

    bare();  // the engine's first load is not what is measured
    connect();
    std::vector<double> bare_us, connect_us;
    for (int i = 0; i < rounds; ++i) {
        auto t = Clock::now();
        bare();
        bare_us.push_back(Micros(t));
        t = Clock::now();
        connect();
        connect_us.push_back(Micros(t));
    }
    double b = Median(bare_us), c = Median(connect_us);
    std::printf(
        "rounds %d: bare attach+detach median %.0f us, connect+close median %.0f us, "
        "ratio %.2f\n",
        rounds, b, c, c / b);
    return 0;
}
