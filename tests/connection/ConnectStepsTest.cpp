// The connect and disconnect steps as a driver sees them: the recording
// driver writes each call it gets, in order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#endif

#include "base/Exception.h"
#include "base/Text.h"
#include "db/DatabaseError.h"
#include "tests/connection/ConnectSteps.h"

namespace {

using velmora::test::ConnectSteps;
using velmora::test::LogLines;

const LogLines kConnectCalls = {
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
    EXPECT_EQ(Calls(), (LogLines{"disconnect", "connection_release", "driver_release"}));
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
    EXPECT_EQ(Calls(), (LogLines{"get_driver gds32.dll",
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
    LogLines calls = Calls();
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
        LogLines calls = Calls();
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
    LogLines calls = Calls();
    EXPECT_EQ(calls.front(), "get_driver other.dll");
    EXPECT_NE(std::find(calls.begin(), calls.end(), "int 8 2"), calls.end());
}

// How a failing row's file differs from the installation's: gone, another
// text, or the usual text with lines replaced as ConnectSteps::Edit does.
struct LineEdit {
    const char* prefix;
    const char* line;  // "": the line is removed
};
// Left at its defaults, this means the usual text. A text given here replaces the whole file and
// the edits are then ignored. Changed applies these two, while missing is handled by the loop,
// which deletes the file after writing it.
struct FileChange {
    bool missing = false;
    const char* text = nullptr;
    std::vector<LineEdit> edits{};
};

// The rows name the fields they set and leave the others at their defaults. Designated
// initializers must follow the order of declaration, so moving a field here means reordering the
// rows as well.
struct Failure {
    const char* name;
    FileChange connections{};
    FileChange drivers{};
    const char* vendor = "gds32.dll";  // the drivers file's VendorLib
    std::string message;               // "%s" stands for the connections file's path
    // True when the failure comes after a connection was obtained from the driver, so that the log
    // must end with both releases. When false, the log is expected to be empty, except in the row
    // where the entry function itself fails.
    bool reached_driver = false;
};

// The edits are applied one after another, each to the result of the one before, so a row can
// remove both DriverName and Database.
std::string Changed(const FileChange& change, std::string usual) {
    if (change.text) return change.text;
    for (const LineEdit& edit : change.edits)
        usual = ConnectSteps::Edit(usual, edit.prefix, edit.line);
    return usual;
}

TEST_F(ConnectSteps, ConnectFailuresInTheirOrder) {
    const std::string named = "SQLConnection1: ";
    const Failure failures[] = {
        {.name = "no connections file",
         .connections = {.missing = true},
         .message = "Driver/Connection Registry File '%s' not found"},
        {.name = "no section Orvalis",
         .connections = {.text = "[Other]\nDriverName=Interbase\n"},
         .message = "Missing DriverName property"},
        {.name = "no DriverName, nor Database",
         .connections = {.edits = {{"DriverName", ""}, {"Database", ""}}},
         .message = "Missing DriverName property"},
        {.name = "no drivers file, nor Database",
         .connections = {.edits = {{"Database", ""}}},
         .drivers = {.missing = true},
         .message = named + "DLL/Shared Library Name not Set"},
        {.name = "no drivers section",
         .drivers = {.text = "[Oracle]\nLibraryName=x\nVendorLib=y\n"},
         .message = named + "DLL/Shared Library Name not Set"},
        {.name = "empty LibraryName",
         .drivers = {.edits = {{"LibraryName", "LibraryName="}}},
         .message = named + "DLL/Shared Library Name not Set"},
        {.name = "blank VendorLib",
         .vendor = "  ",
         .message = named + "DLL/Shared Library Name not Set"},
        {.name = "no Database, and a driver library that does not exist",
         .connections = {.edits = {{"Database", "Database= "}}},
         .drivers = {.edits = {{"LibraryName", "LibraryName=nowhere.dll"}}},
         .message = "Missing Database property"},
        {.name = "a driver library that does not exist",
         .drivers = {.edits = {{"LibraryName", "LibraryName=nowhere.dll"}}},
         .message = "Unable to Load nowhere.dll"},
        {.name = "no such entry function",
         .drivers = {.edits = {{"GetDriverFunc", "GetDriverFunc=getSQLDriverNONE"}}},
         .message = "Unable to Find Procedure getSQLDriverNONE"},
        {.name = "the entry function fails", .vendor = "fail", .message = "Unable to Load fail"},
        {.name = "an entry function that hands out something else",
         .drivers = {.edits = {{"GetDriverFunc", "GetDriverFunc=getSQLDriverFOREIGN"}}},
         .message = std::string("Unable to Load ") + RECORDING_DRIVER +
                    ": not a driver of this interface version"},
        {.name = "SQLDialect not a number",
         .connections = {.edits = {{"SQLDialect", "SQLDialect=three"}}},
         .message = "'three' is not a valid integer value",
         .reached_driver = true},
        {.name = "BlobSize not a number",
         .connections = {.edits = {{"BlobSize", "BlobSize=2OO"}}},
         .message = "'2OO' is not a valid integer value",
         .reached_driver = true},
        {.name = "a fixed driver status",
         .connections = {.edits = {{"Database", "Database=status:6"}}},
         .message = "dbExpress Error: Not connected",
         .reached_driver = true},
        {.name = "an unmapped driver status",
         .connections = {.edits = {{"Database", "Database=status:77"}}},
         .message = "DBX Error: No Mapping for Error Code Found",
         .reached_driver = true},
        {.name = "a database status without a text",
         .connections = {.edits = {{"Database", "Database=status:1000"}}},
         .message = "SQL Error: Error mapping failed",
         .reached_driver = true},
        {.name = "the database's refusal",
         .connections = {.edits = {{"Database", "Database=refuse"}}},
         .message = "the database refused the attachment",
         .reached_driver = true},
    };
    for (const Failure& f : failures) {
        SCOPED_TRACE(f.name);
        files.WriteConnections(Changed(f.connections, Connections()));
        files.WriteDrivers(Changed(f.drivers, Drivers(f.vendor)));
        if (f.connections.missing) std::remove(files.Folder().File("dbxconnections.ini").c_str());
        if (f.drivers.missing) std::remove(files.Folder().File("dbxdrivers.ini").c_str());
        ClearCalls();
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
        LogLines calls = Calls();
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
    LogLines calls = Calls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "connect second.fdb|SYSDBA|s3cret"),
              calls.end());
}

TEST_F(ConnectSteps, NoQuoteCharacterWhenTheDriverReportsNone) {
    // The recording driver takes its instructions from ordinary settings: this VendorLib makes it
    // report no quote character, as "fail" makes its entry function fail in the table above.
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
    LogLines calls = Calls();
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
    LogLines calls = Calls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "cursor wait"), calls.end());
    EXPECT_EQ(GetCursor(), arrow);

    // Also when the connect fails.
    files.WriteConnections(Edit(Connections(), "Database", "Database=refuse"));
    auto failing = files.NewConnection();
    EXPECT_THROW(failing->Open(), db::EDatabaseError);
    EXPECT_EQ(GetCursor(), arrow);
}
#endif

// Writes into the same log as the recording driver, so that the order between client notices and
// driver calls can be read from one list.
class RecordingClient : public db::TSQLConnectionClient {
public:
    RecordingClient(std::string log) : log_(std::move(log)) {}
    void ConnectChange(bool connected) override {
        // The stream is a temporary that opens in append mode and closes at the end of the
        // statement, so the line is in the file before the driver writes its next one.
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
    // The connection was given a pointer to a local object, so it is unregistered before that
    // object goes. The second round then shows that the notices have stopped: the close begins
    // with the driver's own disconnect.
    c->UnRegisterClient(&client);
    c->Open();
    ClearCalls();
    c->Close();
    EXPECT_EQ(Calls().front(), "disconnect");
}

}  // namespace
