// The connection's trace ("Trace File" and "Trace Size", handed over as
// driver parameters) on a real database: what a session did, line by line,
// in UTF-8 and never with the password; a file that cannot be written and a
// trace that is off change nothing.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "DriverFixture.h"
#include "tests/support/FbServerInstance.h"
#include "tests/support/TestFolder.h"

namespace velmora::test {
namespace {


const char kSecret[] = "S3cret-Pa55";
// 中文 in Big5, the client's code page, and in UTF-8.
const char kBig5[] = "\xa4\xa4\xa4\xe5";
const char kUtf8[] = "\xe4\xb8\xad\xe6\x96\x87";

std::vector<std::string> LinesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// A line: "YYYY-MM-DD hh:mm:ss.mmm run PID.N EVENT".
struct TraceLine {
    std::string pid;
    int attach = 0;
    std::string event;
};

std::optional<TraceLine> Parse(const std::string& line) {
    const std::string shape = "dddd-dd-dd dd:dd:dd.ddd run ";
    if (line.size() <= shape.size()) return std::nullopt;
    for (size_t i = 0; i < shape.size(); ++i) {
        const bool digit = std::isdigit(static_cast<unsigned char>(line[i])) != 0;
        if (shape[i] == 'd' ? !digit : line[i] != shape[i]) return std::nullopt;
    }
    const size_t dot = line.find('.', shape.size());
    const size_t space = line.find(' ', shape.size());
    if (dot == std::string::npos || space == std::string::npos || dot > space) return std::nullopt;
    TraceLine parsed;
    parsed.pid = line.substr(shape.size(), dot - shape.size());
    parsed.attach = std::atoi(line.substr(dot + 1, space - dot - 1).c_str());
    parsed.event = line.substr(space + 1);
    if (parsed.pid.empty() || parsed.attach < 1) return std::nullopt;
    return parsed;
}

std::vector<TraceLine> Parsed(const std::vector<std::string>& lines) {
    std::vector<TraceLine> parsed;
    for (const std::string& line : lines) {
        auto one = Parse(line);
        EXPECT_TRUE(one) << line;
        if (one) parsed.push_back(*one);
    }
    return parsed;
}

bool FileThere(const std::string& path) {
    return static_cast<bool>(std::ifstream(path));
}

class TraceTest : public DriverTest {
protected:
    // The test database's password, or one of ours where the embedded
    // engine takes any.
    std::string Password() const {
        return database_->Password().empty() ? kSecret : database_->Password();
    }
    std::unique_ptr<Connection> Traced(const std::string& file, const char* size = nullptr,
                                       const std::string& database = {}) {
        auto db = std::make_unique<Connection>(driver_);
        EXPECT_TRUE(db->Set(DBX_OPT_DRIVER_PARAMETER, "Trace File=" + file).Ok());
        if (size) {
            EXPECT_TRUE(db->Set(DBX_OPT_DRIVER_PARAMETER, std::string(size)).Ok());
        }
        const Outcome connected = db->Connect(database.empty() ? database_->Database() : database,
                                              database_->User(), Password());
        EXPECT_TRUE(connected.Ok()) << connected.text;
        return db;
    }
    // A session: a read, a written row (a post) and a row the database
    // refuses; what the client saw of it.
    std::string Session(Connection& db) {
        std::ostringstream seen;
        for (const Row& row : db.Query("select ID, NAME from PEOPLE order by ID"))
            seen << *row[0] << "=" << row[1].value_or("null") << ";";
        seen << db.Start().Ok();
        int64_t rows = 0;
        seen << db.Execute("insert into PEOPLE (ID, NAME) values (?, ?)", {"2", kBig5}, &rows).Ok()
             << rows << db.Commit().Ok();
        seen << db.Start().Ok();
        const Outcome refused =
            db.Execute("insert into PEOPLE (ID, NAME) values (?, ?)", {"1", std::nullopt});
        seen << refused.status << "/" << refused.kind << db.Rollback().Ok();
        seen << db.Scalar("select count(*) from PEOPLE").value_or("?");
        seen << (db.Api().disconnect(db.Get()) == DBX_OK);
        return seen.str();
    }
    TestFolder folder_;
};

TEST_F(TraceTest, ASessionLineByLine) {
    const std::string file = folder_.File("trace.log");
    const std::string seen = [&] {
        auto db = Traced(file);
        return Session(*db);
    }();
    EXPECT_EQ(seen, "1=one;111111000/1121");
    const std::vector<TraceLine> lines = Parsed(LinesOf(file));
    std::string all;
    for (const TraceLine& line : lines) all += line.event + "\n";
    SCOPED_TRACE(all);
    // What each line says, in order.
    const std::vector<std::string> expected = {
        "connect database='" + database_->Database() + "' user='" + database_->User() + "' -> ok (",
        "execute s1 'select ID, NAME from PEOPLE order by ID' -> cursor open (",
        "fetched s1: 1 rows (",
        "start transaction 1, read committed -> ok (",
        std::string("execute s2 'insert into PEOPLE (ID, NAME) values (?, ?)' ['2', '") + kUtf8 +
            "'] -> 1 rows touched (",
        "commit transaction 1 -> ok (",
        "start transaction 1, read committed -> ok (",
        "execute s3 'insert into PEOPLE (ID, NAME) values (?, ?)' ['1', null] -> error refused "
        "(1000): violation of PRIMARY or UNIQUE KEY constraint",
        "rollback transaction 1 -> ok (",
        "execute s4 'select count(*) from PEOPLE' -> cursor open (",
        "fetched s4: 1 rows (",
        "disconnect -> ok (",
    };
    ASSERT_EQ(lines.size(), expected.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        // A reconnect when another test attached before in this process.
        const std::string event = lines[i].event.substr(i == 0 && lines[i].attach > 1 ? 2 : 0);
        EXPECT_EQ(event.rfind(expected[i], 0), 0u) << lines[i].event;
        // One run for the whole session.
        EXPECT_EQ(lines[i].pid, lines[0].pid);
        EXPECT_EQ(lines[i].attach, lines[0].attach);
    }
    EXPECT_EQ(ReadFile(file).find(Password()), std::string::npos);
}

// The same session without a trace, and with a file that cannot be made:
// the client sees the same, nothing is written anywhere.
TEST_F(TraceTest, AnUnwritableFileOrNoneChangesNothing) {
    const std::string expected = "1=one;111111000/1121";
    const struct {
        const char* name;
        std::function<std::unique_ptr<Connection>()> open;
    } cases[] = {
        {"off, with a size",
         [&] {
             return Open([](Connection& c) {
                 ASSERT_TRUE(c.Set(DBX_OPT_DRIVER_PARAMETER, std::string("Trace Size=1")).Ok());
             });
         }},
        {"file in a missing folder", [&] { return Traced(folder_.File("none/trace.log")); }},
        {"file is a folder", [&] { return Traced(folder_.Path()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        database_->Execute("delete from PEOPLE where ID <> 1");
        auto db = c.open();
        ASSERT_TRUE(db);
        EXPECT_EQ(Session(*db), expected);
        EXPECT_FALSE(FileThere(folder_.File("none/trace.log")));
    }
    EXPECT_FALSE(FileThere(folder_.File("trace.log")));
}

// Past its size the file starts over: it never holds much more than the
// size, and its last line is the last event.
TEST_F(TraceTest, TheFileStartsOverPastItsSize) {
    const std::string file = folder_.File("trace.log");
    auto db = Traced(file, "Trace Size=1");
    for (int i = 0; i < 40; ++i) db->Scalar("select " + std::to_string(i) + " from rdb$database");
    const std::string content = ReadFile(file);
    EXPECT_LE(content.size(), 1024u + 200u);
    EXPECT_NE(content.find("'select 39 from rdb$database'"), std::string::npos);
    EXPECT_EQ(content.find("'select 0 from rdb$database'"), std::string::npos);
}

// A later attach in the same process is a reconnect, with a run of its own;
// a cancel asked for and a cut are traced as they are called.
TEST_F(TraceTest, ReconnectAndCancel) {
    const std::string file = folder_.File("trace.log");
    {
        auto first = Traced(file);
        first->Api().cancel(first->Get(), 0);
        first->Api().disconnect(first->Get());
    }
    auto second = Traced(file);
    second->Api().cancel(second->Get(), 1);
    const std::vector<TraceLine> lines = Parsed(LinesOf(file));
    ASSERT_EQ(lines.size(), 5u);
    // The process's first attach only when this test runs first.
    EXPECT_NE(lines[0].event.find("connect database="), std::string::npos) << lines[0].event;
    EXPECT_EQ(lines[1].event, "cancel asked");
    EXPECT_EQ(lines[2].event.rfind("disconnect -> ok", 0), 0u) << lines[2].event;
    EXPECT_EQ(lines[3].event.rfind("reconnect database=", 0), 0u) << lines[3].event;
    EXPECT_EQ(lines[4].event, "connection cut (cancel with force)");
    EXPECT_EQ(lines[3].pid, lines[0].pid) << "the same process";
    EXPECT_GT(lines[3].attach, lines[0].attach);
    EXPECT_EQ(lines[4].attach, lines[3].attach);
}

// The server goes away under the session: the next statement's line says
// the connection was lost, with the client library's words.
TEST_F(TraceTest, ALostConnection) {
    VELMORA_NEED_FB_SERVER_INSTANCE();
    FbServerInstance server;
    velmora::test::FbTestDatabase db(server.Address());
    const std::string file = folder_.File("trace.log");
    Connection conn(driver_);
    ASSERT_TRUE(conn.Set(DBX_OPT_DRIVER_PARAMETER, "Trace File=" + file).Ok());
    ASSERT_TRUE(conn.Connect(db.Database(), db.User(), db.Password()).Ok());
    server.Kill();
    const Outcome lost = conn.Execute("select count(*) from VELMORA_M");
    EXPECT_EQ(lost.kind, DBX_KIND_CONNECTION_LOST) << lost.text;
    const std::vector<TraceLine> lines = Parsed(LinesOf(file));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].event.rfind("prepare 'select count(*) from VELMORA_M' -> error connection "
                                   "lost (1000): " +
                                       lost.text,
                                   0),
              0u)
        << lines[1].event;
    EXPECT_EQ(ReadFile(file).find(db.Password()), std::string::npos);
}

}  // namespace
}  // namespace velmora::test
