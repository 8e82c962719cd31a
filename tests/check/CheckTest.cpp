// VelmoraCheck.exe on the installation beside this program: complete, it
// checks ok; with one fault each, it names the fault at its step, with its
// detail, and exits with the status the fault calls for. Nothing it does is
// written to the database.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <functional>
#include <string>

#include "tests/check/CheckRun.h"
#include "tests/plugin/HostInstallation.h"
#include "tests/support/FbTestDatabase.h"
#include "tests/support/win32/DbxRegistry.h"

namespace velmora::test {
namespace {

constexpr const char* kHead = "CHK01";

std::string HostFolder() {
    const std::string file = HostInstallation::File("x");
    return file.substr(0, file.size() - 2);
}

std::string Connections(const std::string& section, const FbTestDatabase& db,
                        const std::string& database, const std::string& user) {
    return "[" + section + "]\r\nDriverName=Interbase\r\nDatabase=" + database +
           "\r\nRoleName=RoleName\r\nUser_Name=" + user + "\r\nPassword=" + db.Password() +
           "\r\nSQLDialect=3\r\nWaitOnLocks=True\r\n";
}

void Write(const std::string& path, const std::string& bytes) {
    WriteFile(path, bytes);
}

// The driver library with the other architecture's machine in its header,
// as a client library of the other bitness looks to the loader.
void WriteOtherArchitectureCopy(const std::string& from, const std::string& to) {
    std::string bytes = ReadFile(from);
    const auto header = *reinterpret_cast<const LONG*>(bytes.data() + 0x3c);
    const WORD other = sizeof(void*) == 8 ? IMAGE_FILE_MACHINE_I386 : IMAGE_FILE_MACHINE_AMD64;
    std::memcpy(bytes.data() + header + 4, &other, sizeof other);
    Write(to, bytes);
}

struct Fault {
    const char* name;
    std::function<void(FbTestDatabase&, const HostInstallation&, DbxRegistry&)> make;
    const char* step;    // the first failing step; null: none
    const char* detail;  // in that line (or in the "head" line when none fails)
    int status;
};

class InstallationCheck : public testing::TestWithParam<Fault> {
protected:
    void SetUp() override {
        VELMORA_NEED_FB(DefaultFbMode());
        db_ = std::make_unique<FbTestDatabase>();
        db_->AddHead(kHead, "one");
        db_->AddLine(kHead, "01", "first");
        files_ = std::make_unique<HostInstallation>(*db_);
        files_->SetHead(kHead);
    }
    void TearDown() override {
        std::remove(HostInstallation::File("fbclient.dll").c_str());
        MoveFileA(HostInstallation::File("Velmora.dll.away").c_str(),
                  HostInstallation::File("Velmora.dll").c_str());
        if (!clerk_.empty()) db_->Execute("drop user " + clerk_);
    }

    std::unique_ptr<FbTestDatabase> db_;
    std::unique_ptr<HostInstallation> files_;
    std::string clerk_;  // a user of the server's, dropped at the end
    DbxRegistry registry_;
};

TEST_P(InstallationCheck, NamesTheFaultAtItsStep) {
    const Fault& fault = GetParam();
    if (std::string(fault.name) == "UserWithoutTheRightToWrite" && db_->Mode() == FbMode::kServer) {
        clerk_ = "CLERK" + RandomName().substr(0, 6);
        db_->Execute("create user " + clerk_ + " password '" + db_->Password() + "'");
    }
    const std::string clerk = clerk_.empty() ? "CLERK" : clerk_;
    if (std::string(fault.name) == "UserWithoutTheRightToWrite") {
        db_->Execute("grant select on VELMORA_M to " + clerk);
        db_->Execute("grant select on VELMORA_S to " + clerk);
        Write(HostInstallation::File("dbxconnections.ini"),
              Connections("Orvalis", *db_, db_->Database(), clerk));
    } else {
        fault.make(*db_, *files_, registry_);
    }
    const auto heads_before = db_->Query("select HEAD_NO from VELMORA_M order by 1");

    const CheckOutcome outcome = RunCheck(HostFolder());
    std::string printed;
    for (const std::string& line : outcome.lines) printed += line + "\n";
    SCOPED_TRACE(printed);

    const std::string failure = outcome.FirstFailure();
    if (fault.step) {
        EXPECT_EQ(failure.rfind(std::string("FAIL ") + fault.step + ": ", 0), 0u) << failure;
        EXPECT_NE(failure.find(fault.detail), std::string::npos) << failure;
        EXPECT_NE(failure.find(" -- "), std::string::npos) << "what to do: " << failure;
    } else {
        EXPECT_EQ(failure, "");
        EXPECT_NE(outcome.Line("head").find(fault.detail), std::string::npos);
    }
    if (std::string(fault.name) == "RegistryNamesAnOldConnectionFile") {
        EXPECT_NE(
            outcome.Line("connection file").find("old-connections.ini (named by HKEY_CURRENT_USER"),
            std::string::npos);
    }
    EXPECT_EQ(outcome.status, fault.status);
    ASSERT_FALSE(outcome.lines.empty());
    EXPECT_EQ(outcome.lines.back().rfind(fault.status == 0 ? "ok: " : "FAIL: ", 0), 0u);
    // The password never shows; nothing is written.
    EXPECT_EQ(printed.find("Password=" + db_->Password()), std::string::npos);
    if (!db_->Password().empty()) {
        EXPECT_EQ(printed.find(db_->Password()), std::string::npos);
    }
    EXPECT_EQ(db_->Query("select HEAD_NO from VELMORA_M order by 1"), heads_before);
}

const char* const kOtherBitness = sizeof(void*) == 8
                                      ? "is a 32-bit (x86) library; the host is 64-bit"
                                      : "is a 64-bit (x86-64) library; the host is 32-bit";

INSTANTIATE_TEST_SUITE_P(
    Installations, InstallationCheck,
    testing::Values(
        Fault{"Complete", [](FbTestDatabase&, const HostInstallation&, DbxRegistry&) {}, nullptr,
              "\"CHK01\" is in VELMORA_M", 0},
        Fault{"HeadToBeCreated",
              [](FbTestDatabase&, const HostInstallation& files, DbxRegistry&) {
                  files.SetHead("NEW01");
              },
              nullptr, "\"NEW01\" is not in VELMORA_M: the dialog adds it", 0},
        Fault{"ModuleMissing",
              [](FbTestDatabase&, const HostInstallation&, DbxRegistry&) {
                  MoveFileA(HostInstallation::File("Velmora.dll").c_str(),
                            HostInstallation::File("Velmora.dll.away").c_str());
              },
              "module", "Velmora.dll not found", 2},
        Fault{"RegistryNamesAnOldConnectionFile",
              [](FbTestDatabase& db, const HostInstallation&, DbxRegistry& registry) {
                  const std::string old = HostInstallation::File("old-connections.ini");
                  Write(old, Connections("Orvalis", db, db.Database() + ".old", db.User()));
                  registry.SetString("Connection Registry File", old);
              },
              "attach", ".fdb.old", 2},
        Fault{"ConnectionSectionUnderAnotherName",
              [](FbTestDatabase& db, const HostInstallation&, DbxRegistry&) {
                  Write(HostInstallation::File("dbxconnections.ini"),
                        Connections("Orvalis_old", db, db.Database(), db.User()));
              },
              "connection", "no section [Orvalis] in", 2},
        Fault{"DriverLibraryMissing",
              [](FbTestDatabase&, const HostInstallation& files, DbxRegistry&) {
                  files.WriteDrivers("nodriver.dll");
              },
              "driver library", "\"nodriver.dll\" not found", 2},
        Fault{"ClientOfTheOtherArchitecture",
              [](FbTestDatabase&, const HostInstallation&, DbxRegistry&) {
                  WriteOtherArchitectureCopy(HostInstallation::File("dbexpint.dll"),
                                             HostInstallation::File("fbclient.dll"));
                  Write(HostInstallation::File("dbxdrivers.ini"),
                        "[Interbase]\r\nLibraryName=dbexpint.dll\r\n"
                        "GetDriverFunc=getSQLDriverINTERBASE\r\nVendorLib=fbclient.dll\r\n");
              },
              "client library", kOtherBitness, 2},
        Fault{"DatabaseRefusesTheAttach",
              [](FbTestDatabase& db, const HostInstallation& files, DbxRegistry&) {
                  files.WriteConnections(db.Database() + ".missing");
              },
              "attach", ".fdb.missing", 2},
        Fault{"ColumnOfAnotherSize",
              [](FbTestDatabase& db, const HostInstallation&, DbxRegistry&) {
                  db.Execute("alter table VELMORA_S alter LINE_NAME type varchar(120)");
              },
              "lines table", "LINE_NAME holds 120 bytes, the dialog 100", 1},
        Fault{"UserWithoutTheRightToWrite", nullptr, "rights",
              "may not add, change, delete in VELMORA_M; add, change, delete in VELMORA_S", 1},
        Fault{"SettingsMissing",
              [](FbTestDatabase&, const HostInstallation& files, DbxRegistry&) {
                  files.RemoveSettings();
              },
              "Velmora.ini", "Velmora.ini not found", 1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velmora::test
