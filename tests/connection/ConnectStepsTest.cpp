// The connect, transaction and disconnect steps as a driver sees them: the
// recording driver writes each call it gets, in order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>

#ifdef _WIN32
#include <windows.h>
#endif

#include "base/Exception.h"
#include "base/Text.h"
#include "db/DatabaseError.h"
#include "tests/connection/ConnectionFiles.h"

namespace {

using velmora::test::ReadLines;
using Lines = std::vector<std::string>;

class ConnectSteps : public ::testing::Test {
public:
    ConnectSteps() {
        files.WriteConnections(Connections());
        files.WriteDrivers(Drivers());
    }

    // The installation's section as the dialog expects it, plus `extra` lines.
    std::string Connections(const std::string& extra = "") const {
        return "[Orvalis]\n"
               "DriverName=Interbase\n"
               "Database=host:/data/orvalis.fdb\n"
               "RoleName=RoleName\n"
               "User_Name=SYSDBA\n"
               "Password=s3cret\n"
               "ServerCharSet=\n"
               "SQLDialect=3\n"
               "BlobSize=200\n"
               "CommitRetain=False\n"
               "WaitOnLocks=True\n"
               "ErrorResourceFile=" +
               log +
               "\n"
               "LocaleCode=0000\n"
               "Interbase TransIsolation=ReadCommited\n"
               "Trim Char=False\n" +
               extra;
    }
    std::string Drivers(const std::string& vendor = "gds32.dll") const {
        return "[Interbase]\n"
               "LibraryName=" RECORDING_DRIVER
               "\n"
               "GetDriverFunc=getSQLDriverINTERBASE\n"
               "VendorLib= " +
               vendor + " \n";
    }
    // Replaces the first line starting with `prefix` (or removes it when
    // `line` is empty).
    static std::string Edit(std::string content, const std::string& prefix,
                            const std::string& line) {
        size_t at = content.find("\n" + prefix);
        if (at == std::string::npos) return content;
        size_t end = content.find('\n', at + 1);
        content.replace(at + 1, end - at, line.empty() ? "" : line + "\n");
        return content;
    }

    Lines Calls() const { return ReadLines(log); }
    void ClearCalls() const { std::remove(log.c_str()); }

    velmora::test::ConnectionFiles files;
    std::string log = files.Folder().File("driver.log");
};

const Lines kConnectCalls = {
    "get_driver gds32.dll",
    "connection_create",
    "text 2 RoleName",  // RoleName, passed as the literal text
    "int 3 1",          // WaitOnLocks True
    "int 4 0",          // CommitRetain False
    "int 8 0",          // the isolation key: read committed
    "int 9 3",          // SQLDialect matches SqlDialect
    "int 13 0",         // Trim Char False
    "connect host:/data/orvalis.fdb|SYSDBA|s3cret",
    "quote_char",
    "int 16 200",  // BlobSize, after connecting
    "transaction_support",
};

TEST_F(ConnectSteps, ConnectsWithTheSectionsParametersInTheirOrder) {
    auto c = files.NewConnection();
    c->Open();
    EXPECT_TRUE(c->Connected());
    EXPECT_EQ(Calls(), kConnectCalls);
    EXPECT_EQ(c->QuoteChar(), '"');
    EXPECT_EQ(c->LocaleCode(), 0u);
    EXPECT_EQ(c->TransIsolationLevel(), db::TTransIsolationLevel::xilREADCOMMITTED);
    // The section replaced the definition's list as a whole, in file order.
    EXPECT_EQ(c->Params.Strings(1), "Database=host:/data/orvalis.fdb");
    EXPECT_EQ(c->Params.Values("Password"), "s3cret");
    EXPECT_EQ(c->VendorLib, "gds32.dll");  // trimmed

    ClearCalls();
    c->Close();
    EXPECT_FALSE(c->Connected());
    EXPECT_EQ(Calls(), (Lines{"disconnect", "connection_release", "driver_release"}));
}

TEST_F(ConnectSteps, EveryOptionIsPassedInTheConnectionsOrderWhateverTheFilesOrder) {
    std::string section =
        "[Orvalis]\n"
        "Connection Timeout=30\nCustom String= a=b \nTrim Char=true\n"
        "Multiple Transaction=TRUE\nServer Port= 3051 \nOS Authentication=False\n"
        "SqlDialect=1\nInterbase TransIsolation=RepeatableRead\nServerCharSet= BIG_5 \n"
        "BlockingMode=yes\nAutoCommit=1\nCommitRetain= True \nWaitOnLocks=False\n"
        "RoleName=R\nHostName= server \nDriverName=Interbase\nDatabase=d\nUser_Name=u\n"
        "Password=\nErrorResourceFile=" +
        log + "\n";
    files.WriteConnections(section);
    auto c = files.NewConnection();
    c->Open();
    EXPECT_EQ(Calls(), (Lines{"get_driver gds32.dll",
                              "connection_create",
                              "text 1 server",
                              "text 2 R",
                              "int 3 0",
                              "int 4 1",
                              "int 5 0",
                              "int 6 0",
                              "text 7 BIG_5",
                              "int 8 1",
                              "int 9 1",
                              "int 10 0",
                              "text 11 3051",
                              "int 12 1",
                              "int 13 1",
                              "text 14 a=b",
                              "int 15 30",
                              "connect d|u|",  // an empty password is sent as empty
                              "quote_char",
                              "int 16 -1",
                              "transaction_support"}));
    EXPECT_EQ(c->TransIsolationLevel(), db::TTransIsolationLevel::xilREPEATABLEREAD);
    EXPECT_EQ(c->TransactionDesc().TransactionID, 1u);
    EXPECT_EQ(c->TransactionDesc().IsolationLevel, db::TTransIsolationLevel::xilREPEATABLEREAD);
}

TEST_F(ConnectSteps, SectionAndKeyNamesMatchInAnyCase) {
    std::string section = Connections();
    section = Edit(section, "SQLDialect", "sqldialect=1");
    section = Edit(section, "User_Name", "user_name=someone");
    section.replace(0, 9, "[orvalis]");
    files.WriteConnections(section);
    auto c = files.NewConnection();
    c->Open();
    Lines calls = Calls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "int 9 1"), calls.end());
    EXPECT_NE(
        std::find(calls.begin(), calls.end(), "connect host:/data/orvalis.fdb|someone|s3cret"),
        calls.end());
}

TEST_F(ConnectSteps, TrueFalseAndIsolationValues) {
    struct Case {
        const char* line;
        const char* call;  // expected among the calls, or nullptr
        const char* absent;
    };
    const Case cases[] = {
        {"WaitOnLocks=  tRUE ", "int 3 1", nullptr},
        {"WaitOnLocks=Yes", "int 3 0", nullptr},
        {"WaitOnLocks=1", "int 3 0", nullptr},
        {"Interbase TransIsolation=REPEATABLEREAD", "int 8 1", nullptr},
        {"Interbase TransIsolation=dirtyRead", "int 8 2", nullptr},
        {"Interbase TransIsolation=Snapshot", "int 8 0", nullptr},
        {"Interbase TransIsolation=", nullptr, "int 8 0"},  // empty: nothing passed
        {"", nullptr, "int 8 0"},                           // absent: nothing passed
        {"ServerCharSet=", nullptr, "text 7 "},
        {"BlobSize=", "int 16 -1", nullptr},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.line);
        std::string key = std::string(k.line).substr(0, std::string(k.line).find('='));
        std::string section =
            Edit(Connections(), key.empty() ? "Interbase TransIsolation" : key, k.line);
        files.WriteConnections(section);
        ClearCalls();
        auto c = files.NewConnection();
        c->Open();
        Lines calls = Calls();
        if (k.call) {
            EXPECT_NE(std::find(calls.begin(), calls.end(), k.call), calls.end());
        }
        if (k.absent) {
            EXPECT_EQ(std::find(calls.begin(), calls.end(), k.absent), calls.end());
        }
    }
}

TEST_F(ConnectSteps, TheIsolationKeyFollowsTheDriverName) {
    std::string section =
        Edit(Connections("Other TransIsolation=dirtyread\n"), "DriverName", "DriverName=Other");
    section = Edit(section, "Interbase TransIsolation", "Interbase TransIsolation=RepeatableRead");
    files.WriteConnections(section);
    files.WriteDrivers(Drivers() + "[Other]\nLibraryName=" RECORDING_DRIVER
                                   "\nGetDriverFunc=getSQLDriverINTERBASE\nVendorLib=other.dll\n");
    auto c = files.NewConnection();
    c->Open();
    EXPECT_EQ(c->DriverName, "Other");
    EXPECT_EQ(c->TransIsolationLevel(), db::TTransIsolationLevel::xilDIRTYREAD);
    Lines calls = Calls();
    EXPECT_EQ(calls.front(), "get_driver other.dll");
    EXPECT_NE(std::find(calls.begin(), calls.end(), "int 8 2"), calls.end());
}

struct Failure {
    const char* name;
    std::function<void(ConnectSteps&)> arrange;
    std::string message;  // "%s" stands for the connections file's path
    bool reached_driver;
};

TEST_F(ConnectSteps, ConnectFailuresInTheirOrder) {
    const std::string named = "SQLConnection1: ";
    const Failure failures[] = {
        {"no connections file",
         [](ConnectSteps& t) { std::remove(t.files.Folder().File("dbxconnections.ini").c_str()); },
         "Driver/Connection Registry File '%s' not found", false},
        {"no section Orvalis",
         [](ConnectSteps& t) { t.files.WriteConnections("[Other]\nDriverName=Interbase\n"); },
         "Missing DriverName property", false},
        {"no DriverName, nor Database",
         [](ConnectSteps& t) {
             t.files.WriteConnections(
                 t.Edit(t.Edit(t.Connections(), "DriverName", ""), "Database", ""));
         },
         "Missing DriverName property", false},
        {"no drivers file, nor Database",
         [](ConnectSteps& t) {
             std::remove(t.files.Folder().File("dbxdrivers.ini").c_str());
             t.files.WriteConnections(t.Edit(t.Connections(), "Database", ""));
         },
         named + "DLL/Shared Library Name not Set", false},
        {"no drivers section",
         [](ConnectSteps& t) { t.files.WriteDrivers("[Oracle]\nLibraryName=x\nVendorLib=y\n"); },
         named + "DLL/Shared Library Name not Set", false},
        {"empty LibraryName",
         [](ConnectSteps& t) {
             t.files.WriteDrivers(t.Edit(t.Drivers(), "LibraryName", "LibraryName="));
         },
         named + "DLL/Shared Library Name not Set", false},
        {"blank VendorLib", [](ConnectSteps& t) { t.files.WriteDrivers(t.Drivers("  ")); },
         named + "DLL/Shared Library Name not Set", false},
        {"no Database, and a driver library that does not exist",
         [](ConnectSteps& t) {
             t.files.WriteConnections(t.Edit(t.Connections(), "Database", "Database= "));
             t.files.WriteDrivers(t.Edit(t.Drivers(), "LibraryName", "LibraryName=nowhere.dll"));
         },
         "Missing Database property", false},
        {"a driver library that does not exist",
         [](ConnectSteps& t) {
             t.files.WriteDrivers(t.Edit(t.Drivers(), "LibraryName", "LibraryName=nowhere.dll"));
         },
         "Unable to Load nowhere.dll", false},
        {"no such entry function",
         [](ConnectSteps& t) {
             t.files.WriteDrivers(
                 t.Edit(t.Drivers(), "GetDriverFunc", "GetDriverFunc=getSQLDriverNONE"));
         },
         "Unable to Find Procedure getSQLDriverNONE", false},
        {"the entry function fails",
         [](ConnectSteps& t) { t.files.WriteDrivers(t.Drivers("fail")); }, "Unable to Load fail",
         false},
        {"an entry function that hands out something else",
         [](ConnectSteps& t) {
             t.files.WriteDrivers(
                 t.Edit(t.Drivers(), "GetDriverFunc", "GetDriverFunc=getSQLDriverFOREIGN"));
         },
         std::string("Unable to Load ") + RECORDING_DRIVER +
             ": not a driver of this interface version",
         false},
        {"SQLDialect not a number",
         [](ConnectSteps& t) {
             t.files.WriteConnections(t.Edit(t.Connections(), "SQLDialect", "SQLDialect=three"));
         },
         "'three' is not a valid integer value", true},
        {"BlobSize not a number",
         [](ConnectSteps& t) {
             t.files.WriteConnections(t.Edit(t.Connections(), "BlobSize", "BlobSize=2OO"));
         },
         "'2OO' is not a valid integer value", true},
        {"a fixed driver status",
         [](ConnectSteps& t) {
             t.files.WriteConnections(t.Edit(t.Connections(), "Database", "Database=status:6"));
         },
         "dbExpress Error: Not connected", true},
        {"an unmapped driver status",
         [](ConnectSteps& t) {
             t.files.WriteConnections(t.Edit(t.Connections(), "Database", "Database=status:77"));
         },
         "DBX Error: No Mapping for Error Code Found", true},
        {"a database status without a text",
         [](ConnectSteps& t) {
             t.files.WriteConnections(t.Edit(t.Connections(), "Database", "Database=status:1000"));
         },
         "SQL Error: Error mapping failed", true},
        {"the database's refusal",
         [](ConnectSteps& t) {
             t.files.WriteConnections(t.Edit(t.Connections(), "Database", "Database=refuse"));
         },
         "the database refused the attachment", true},
    };
    for (const Failure& f : failures) {
        SCOPED_TRACE(f.name);
        files.WriteConnections(Connections());
        files.WriteDrivers(Drivers());
        ClearCalls();
        f.arrange(*this);
        auto c = files.NewConnection();
        std::string expected = text::Format(f.message, {c->ConnectionRegistryFile()});
        try {
            c->Open();
            ADD_FAILURE() << "connected";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), expected);
            bool conversion = dynamic_cast<const EConvertError*>(&e) != nullptr;
            EXPECT_EQ(conversion, f.message.find("valid integer") != std::string::npos);
        }
        EXPECT_FALSE(c->Connected());
        EXPECT_EQ(c->State(), db::TConnectionState::csStateClosed);
        Lines calls = Calls();
        if (f.reached_driver) {
            // Whatever was obtained from the driver has been given back.
            ASSERT_GE(calls.size(), 2u);
            EXPECT_EQ(calls.back(), "driver_release");
            EXPECT_EQ(calls[calls.size() - 2], "connection_release");
        } else if (f.message.find("Unable to Load fail") == std::string::npos) {
            EXPECT_TRUE(calls.empty()) << calls.front();
        }
        // The password never appears in a message.
        EXPECT_EQ(expected.find("s3cret"), std::string::npos);
    }
}

TEST_F(ConnectSteps, TheFilesAreReadAgainAtTheNextConnect) {
    auto c = files.NewConnection();
    c->Open();
    c->Close();
    files.WriteConnections(Edit(Connections(), "Database", "Database=second.fdb"));
    ClearCalls();
    c->Open();
    Lines calls = Calls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "connect second.fdb|SYSDBA|s3cret"),
              calls.end());
}

TEST_F(ConnectSteps, TransactionsOneAtATime) {
    auto c = files.NewConnection();
    db::TTransactionDesc desc = c->TransactionDesc();
    c->StartTransaction(desc);  // opens the connection first
    EXPECT_TRUE(c->Connected());
    EXPECT_TRUE(c->InTransaction());
    try {
        c->StartTransaction(desc);
        ADD_FAILURE() << "second transaction started";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), "SQLConnection1: A transaction is already active");
    }
    c->Commit(desc);
    EXPECT_FALSE(c->InTransaction());
    try {
        c->Commit(desc);
        ADD_FAILURE() << "committed nothing";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), "SQLConnection1: There is no active transaction");
    }
    try {
        c->Rollback(desc);
        ADD_FAILURE() << "rolled back nothing";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), "SQLConnection1: There is no active transaction");
    }
    c->StartTransaction(desc);
    c->Rollback(desc);  // the driver answers "not supported": ignored
    EXPECT_FALSE(c->InTransaction());

    Lines calls = Calls();
    Lines tail(calls.end() - 4, calls.end());
    EXPECT_EQ(tail, (Lines{"start 1 0", "commit 1", "start 1 0", "rollback 1"}));
}

TEST_F(ConnectSteps, ClosingDropsTheActiveTransaction) {
    auto c = files.NewConnection();
    c->StartTransaction(c->TransactionDesc());
    ClearCalls();
    c->Close();
    EXPECT_FALSE(c->InTransaction());
    EXPECT_EQ(Calls(), (Lines{"rollback 1", "disconnect", "connection_release", "driver_release"}));
}

TEST_F(ConnectSteps, WithoutTransactionSupportStartAndCommitDoNothing) {
    files.WriteDrivers(Drivers("no-trans"));
    auto c = files.NewConnection();
    c->StartTransaction(c->TransactionDesc());
    c->StartTransaction(c->TransactionDesc());
    c->Commit(c->TransactionDesc());
    c->Rollback(c->TransactionDesc());
    EXPECT_FALSE(c->InTransaction());
    EXPECT_EQ(Calls().back(), "transaction_support");
}

TEST_F(ConnectSteps, SeveralTransactionsWhereTheDriverAllowsThem) {
    files.WriteDrivers(Drivers("multi"));
    auto c = files.NewConnection();
    c->StartTransaction(c->TransactionDesc());
    c->StartTransaction(c->TransactionDesc());
    c->Commit(c->TransactionDesc());
    EXPECT_TRUE(c->InTransaction());
    c->Commit(c->TransactionDesc());
    EXPECT_FALSE(c->InTransaction());
}

TEST_F(ConnectSteps, TransactionsOnAClosedConnection) {
    auto c = files.NewConnection();
    try {
        c->Commit(c->TransactionDesc());
        ADD_FAILURE() << "committed on a closed connection";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), "SQLConnection1: There is no active transaction");
    }
    EXPECT_FALSE(c->Connected());
}

TEST_F(ConnectSteps, NoQuoteCharacterWhenTheDriverReportsNone) {
    files.WriteDrivers(Drivers("no-quote"));
    auto c = files.NewConnection();
    c->Open();
    EXPECT_EQ(c->QuoteChar(), 0);
}

TEST_F(ConnectSteps, WithoutLoadingParamsTheSettingsAsGivenAreUsed) {
    auto c = files.NewConnection();
    c->LoadParamsOnConnect = false;
    c->LibraryName = RECORDING_DRIVER;
    c->VendorLib = "vendor.dll";
    c->Params.SetValue("Database", "given.fdb");
    c->Params.SetValue("ErrorResourceFile", log);
    c->Open();
    Lines calls = Calls();
    EXPECT_EQ(calls.front(), "get_driver vendor.dll");
    EXPECT_NE(std::find(calls.begin(), calls.end(), "connect given.fdb|SYSDBA|"), calls.end());
}

#ifdef _WIN32
TEST_F(ConnectSteps, TheHourglassShowsWhileConnectingAndThePreviousPointerAfterwards) {
    files.WriteConnections(Edit(Connections(), "Database", "Database=cursor"));
    HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);
    SetCursor(arrow);
    auto c = files.NewConnection();
    c->Open();
    Lines calls = Calls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "cursor wait"), calls.end());
    EXPECT_EQ(GetCursor(), arrow);

    // Also when the connect fails.
    files.WriteConnections(Edit(Connections(), "Database", "Database=refuse"));
    auto failing = files.NewConnection();
    EXPECT_THROW(failing->Open(), EDatabaseError);
    EXPECT_EQ(GetCursor(), arrow);
}
#endif

class RecordingClient : public db::TSQLConnectionClient {
public:
    RecordingClient(std::string log) : log_(std::move(log)) {}
    void ConnectChange(bool connected) override {
        std::ofstream(log_, std::ios::app) << (connected ? "client open\n" : "client close\n");
    }

private:
    std::string log_;
};

TEST_F(ConnectSteps, ClientsHearOfTheOpenAndCloseBeforeTheDriverDisconnects) {
    auto c = files.NewConnection();
    RecordingClient client(log);
    c->RegisterClient(&client);
    c->Open();
    EXPECT_EQ(Calls().back(), "client open");
    ClearCalls();
    c->Close();
    EXPECT_EQ(Calls().front(), "client close");
    c->UnRegisterClient(&client);
    c->Open();
    ClearCalls();
    c->Close();
    EXPECT_EQ(Calls().front(), "disconnect");
}

}  // namespace
