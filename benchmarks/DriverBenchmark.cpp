// Figures of the driver library against the bare client API doing the same
// work in the same run: connect, one write transaction with a prepared
// insert, and fetching 100,000 rows. Prints a table; not a test.
//
//   driver_benchmark            embedded, a database file under /tmp
//   driver_benchmark --server   over the test bed's server (scripts/with-testbed.sh
//                               provides it: the VELMORA_FB_SERVER_* variables)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "BareIsc.h"
#include "Median.h"
#include "driver/DriverLoader.h"
#include "tests/support/FbTestDatabase.h"
#include "tests/support/TestFolder.h"

namespace {

using Clock = std::chrono::steady_clock;

const char kSelect[] = "select HEAD_NO, HEAD_NAME from VELMORA_M";
const char kInsert[] = "insert into VELMORA_M (HEAD_NO, HEAD_NAME) values (?, ?)";
// The table holds exactly this many rows when the fetch is timed; another count on either side
// ends the run with an exception.
constexpr int kFetchRows = 100000;

// A head code of its own for each insert.
std::string Key(char prefix, int i) {
    // Room for the prefix, the longest int (11 characters with its sign) and the terminator, 13 in
    // all. Key('D', 7) gives "D7".
    char key[16];
    std::snprintf(key, sizeof key, "%c%d", prefix, i);
    return key;
}

// The driver's C interface with failures turned into exceptions.
class Driver {
public:
    Driver(const dbx::LoadedDriver& loaded, std::string password)
        : driver_(loaded), api_(loaded.Api()), password_(std::move(password)) {}

    // Creates a connection object and opens it as SYSDBA. The create call is checked with a null
    // connection, as there is none yet to ask for an error text. The caller gives the result back
    // with connection_release.
    dbx_connection* Connect(const std::string& database) {
        dbx_connection* conn = nullptr;
        Check(nullptr, api_.connection_create(driver_.Driver(), &conn));
        Check(conn, api_.connect(conn, database.c_str(), "SYSDBA", password_.c_str()));
        return conn;
    }
    // Turns every status but DBX_OK into std::runtime_error. With a null connection `text` stays
    // empty, and the message carries only the status number.
    void Check(dbx_connection* conn, dbx_status status) const {
        if (status == DBX_OK) return;
        char text[1024] = "";
        int32_t length = 0;
        if (conn) api_.error_message(conn, text, sizeof text, &length);
        throw std::runtime_error("driver status " + std::to_string(status) + ": " + text);
    }
    const dbx_api& Api() const { return api_; }

private:
    // References only: the LoadedDriver passed to the constructor must outlive this object.
    const dbx::LoadedDriver& driver_;
    const dbx_api& api_;
    std::string password_;
};

struct Figure {
    const char* what;
    const char* unit;
    double driver;
    double bare;
};

void Print(const std::vector<Figure>& figures) {
    std::printf("%-40s %14s %14s %8s\n", "measure", "driver", "bare isc API", "ratio");
    // The ratio is driver over bare, so 12 ms against 10 ms prints 1.20. Below 1 the driver is
    // quicker in the time rows, but slower in the fetch rate row.
    for (const Figure& f : figures)
        std::printf("%-40s %10.3f %-3s %10.3f %-3s %8.2f\n", f.what, f.driver, f.unit, f.bare,
                    f.unit, f.driver / f.bare);
}

// Creates the database, takes the figures, drops it and prints. The order matters: the inserts
// leave a known number of rows, the fill continues from there, and the fetch needs the full table.
// A failed check throws before Print, so no partial table appears.
int Run(const std::string& file, const std::string& password) {
    isc::Client client(velmora::test::FbClientLibrary());
    if (!client.Loaded()) throw std::runtime_error(client.Error());
    bench::BareIsc bare(client);
    {
        auto db = bare.Attach(file, true, "SYSDBA", password);
        bare.ExecuteImmediate(db,
                              "create table VELMORA_M (HEAD_NO varchar(20) not null primary"
                              " key, HEAD_NAME varchar(50))");
    }
    const auto loaded =
        dbx::LoadedDriver::Load(velmora::test::LocalPathOf(DBX_BENCH_DRIVER_PATH),
                                "getSQLDriverINTERBASE", velmora::test::FbClientLibrary(), "");
    if (!loaded.Ok()) throw std::runtime_error(loaded.Detail());
    Driver driver(loaded, password);
    const dbx_api& api = driver.Api();
    std::vector<Figure> figures;

    // Connect (and disconnect); the engine is loaded by a first attach.
    api.connection_release(driver.Connect(file));
    // Odd, so that the median has as many runs below as above: Median takes index 21 / 2 = 10 of
    // the sorted times.
    const int connects = 21;
    // Both works include the disconnect: the bare one's returned Attachment is a temporary,
    // destroyed within the timed call.
    const auto [driver_connect, bare_connect] = bench::MedianMs(
        connects, [&](int) { api.connection_release(driver.Connect(file)); },
        [&](int) { bare.Attach(file, false, "SYSDBA", password); });
    figures.push_back({"connect + disconnect (median)", "ms", driver_connect, bare_connect});

    // One write transaction: start, prepared insert, commit.
    const int inserts = 501;
    // Connecting and preparing stay outside the timing; one prepared statement per side serves all
    // 501 runs.
    dbx_connection* conn = driver.Connect(file);
    dbx_statement* insert = nullptr;
    driver.Check(conn, api.statement_prepare(conn, kInsert, &insert));
    auto db = bare.Attach(file, false, "SYSDBA", password);
    auto bare_statement = bare.Prepare(db, kInsert);
    const auto [driver_insert, bare_insert] = bench::MedianMs(
        inserts,
        [&](int i) {
            // The prefixes D and B keep the two works apart: both insert the same i into one
            // table, where HEAD_NO is the primary key.
            const std::string no = Key('D', i);
            driver.Check(conn, api.transaction_start(conn, 1, DBX_ISOLATION_READ_COMMITTED));
            // Parameters count from 0. `no` serves as code and name, and lives past the commit, so
            // the pointer passed here stays valid during the execute.
            driver.Check(conn,
                         api.param_set_text(insert, 0, no.data(), static_cast<int32_t>(no.size())));
            driver.Check(conn,
                         api.param_set_text(insert, 1, no.data(), static_cast<int32_t>(no.size())));
            driver.Check(conn, api.statement_execute(insert, nullptr));
            driver.Check(conn, api.transaction_commit(conn, 1));
        },
        [&](int i) {
            const std::string no = Key('B', i);
            bare.InsertHead(db, bare_statement, no, no);
        });
    api.statement_release(insert);
    bare_statement.Reset();
    // Each side has now inserted 501 rows, 1,002 together. The fill below therefore runs i from
    // 1,002 to 99,999 and adds 98,998 rows, which makes 100,000.
    figures.push_back({"write transaction, prepared insert", "ms", driver_insert, bare_insert});

    // Fill up to 100,000 heads, then read them all.
    bare.ExecuteImmediate(db,
                          "execute block as declare i integer = " + std::to_string(2 * inserts) +
                              "; begin while (i < " + std::to_string(kFetchRows) +
                              ") do begin insert into VELMORA_M values ('F' || :i, 'head "
                              "name ' || :i); i = i + 1; end end");
    int64_t driver_rows = 0;
    int64_t bare_rows = 0;
    const auto [driver_fetch, bare_fetch] = bench::MedianMs(
        3,
        [&](int) {
            // Unlike the insert, the select is prepared and released inside the timed run.
            dbx_statement* select = nullptr;
            driver.Check(conn, api.statement_prepare(conn, kSelect, &select));
            driver.Check(conn, api.statement_execute(select, nullptr));
            int32_t has_row = 0;
            // Without this reset three runs would add up to 300,000 and fail the check below.
            driver_rows = 0;
            while (true) {
                driver.Check(conn, api.fetch(select, &has_row));
                if (!has_row) break;
                // The bound is the number of columns in kSelect; change both together.
                for (int32_t c = 0; c < 2; ++c) {
                    const char* data = nullptr;
                    int32_t length = 0, is_null = 0;
                    driver.Check(conn, api.column_value(select, c, &data, &length, &is_null));
                }
                ++driver_rows;
            }
            api.statement_release(select);
        },
        [&](int) { bare_rows = bare.FetchAll(db, kSelect); });
    // The times compare only if both sides read the whole table. The counts are those of each
    // side's last run.
    if (driver_rows != kFetchRows || bare_rows != kFetchRows)
        throw std::runtime_error("fetched " + std::to_string(driver_rows) + " and " +
                                 std::to_string(bare_rows) + " rows");
    figures.push_back({"fetch 100,000 rows (median of 3)", "ms", driver_fetch, bare_fetch});
    // Rows per millisecond equal thousands of rows per second: 100,000 rows in 200 ms are 500 k/s.
    figures.push_back({"fetch rate", "k/s", kFetchRows / driver_fetch, kFetchRows / bare_fetch});

    // The driver's connection must go first, as Firebird refuses to drop a database that another
    // attachment still uses.
    api.connection_release(conn);
    bare.Drop(db);
    Print(figures);
    return 0;
}

}  // namespace

// Exit code 0 means the table was printed, 1 that the run threw, 2 that --server was given without
// a server to use.
int main(int argc, char** argv) {
    const bool server = argc > 1 && std::string(argv[1]) == "--server";
    const velmora::test::FbServerAddress address = velmora::test::SharedFbServer();
    if (server && velmora::test::FbServerMissing()) {
        std::fprintf(stderr, "driver_benchmark: --server needs scripts/with-testbed.sh\n");
        return 2;
    }
    // The random number keeps a run from meeting another run's database, since Run creates the
    // file itself.
    std::random_device random;
    const std::string name = "velmora-bench-" + std::to_string(random()) + ".fdb";
    const std::string file =
        server ? velmora::test::ServerDatabase(address, address.dbdir + "/" + name)
               : "/tmp/" + name;
    std::printf("%s\n", server ? "over the test bed's server" : "embedded");
    try {
        return Run(file, server ? address.password : "");
    } catch (const std::exception& error) {
        std::fprintf(stderr, "driver_benchmark: %s\n", error.what());
        return 1;
    }
}
