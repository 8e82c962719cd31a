// Where the connection files are found: the registry's values (Windows),
// else the host executable's folder, never the folder of the module whose
// code asks.
#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#endif

#include "base/Exception.h"
#include "base/Text.h"
#include "db/DatabaseError.h"
#include "os/Library.h"
#include "os/ModulePath.h"
#include "os/Registry.h"
#include "tests/connection/ConnectionFiles.h"
#ifdef _WIN32
#include "tests/support/win32/DbxRegistry.h"
#endif

namespace {

#ifdef _WIN32
constexpr char kSep = '\\';
#else
constexpr char kSep = '/';
#endif

TEST(HostExecutable, PathAndFolder) {
    std::string path = os::HostExecutablePath();
    std::string folder = os::HostExecutableFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(path.substr(0, folder.size() + 1), folder + kSep);
    EXPECT_NE(path.find("connection_paths_tests"), std::string::npos) << path;
}

TEST(HostExecutable, ExtractFileDirAndJoinPath) {
#ifdef _WIN32
    const std::pair<std::string, std::string> cases[] = {
        {"C:\\Host\\app.exe", "C:\\Host"},
        {"C:\\app.exe", "C:\\"},
        {"app.exe", ""},
        {"\\\\server\\share\\app.exe", "\\\\server\\share"},
        // 0xB3 0x5C is one Big5 character whose trail byte is a backslash.
        {"C:\\\xB3\x5C\\app.exe", "C:\\\xB3\x5C"},
        {"C:\\x\xB3\x5C"
         "app.exe",
         "C:\\"},
    };
    EXPECT_EQ(os::JoinPath("C:\\Host", "dbxdrivers.ini"), "C:\\Host\\dbxdrivers.ini");
    EXPECT_EQ(os::JoinPath("C:\\", "dbxdrivers.ini"), "C:\\dbxdrivers.ini");
    // The folder ends in the byte 0x5C, but as the trail byte of a character, so a separator still
    // has to be added; a test of the last byte alone would leave it out.
    EXPECT_EQ(os::JoinPath("C:\\\xB3\x5C", "a.ini"), "C:\\\xB3\x5C\\a.ini");
#else
    const std::pair<std::string, std::string> cases[] = {
        {"/opt/host/app", "/opt/host"}, {"/app", "/"}, {"app", ""}};
    EXPECT_EQ(os::JoinPath("/opt/host", "dbxdrivers.ini"), "/opt/host/dbxdrivers.ini");
#endif
    for (const auto& [path, dir] : cases) {
        SCOPED_TRACE(path);
        EXPECT_EQ(os::ExtractFileDir(path), dir);
    }
}

// The probe module lives in a folder of its own below the test program's.
std::string CallProbe(const char* function) {
    std::string probe = os::JoinPath(os::JoinPath(os::HostExecutableFolder(), "probe"), PROBE_FILE);
    os::Library library = os::Library::Load(probe);
    if (!library.Loaded()) throw std::runtime_error("cannot load " + probe);
    auto fn = library.Function<int (*)(char*, int)>(function);
    if (!fn) throw std::runtime_error(std::string("no ") + function);
    // The probe copies its answer into this buffer, cut to fit and ended by a zero, so no
    // std::string passes between the two modules.
    char buffer[4096];
    fn(buffer, sizeof buffer);
    return buffer;
}

TEST(HostExecutable, AModuleInAnotherFolderSeesTheHostsFolder) {
    EXPECT_EQ(CallProbe("ProbeHostFolder"), os::HostExecutableFolder());
}

TEST(HostExecutable, TheProductsFilesAreLookedForInTheHostsFolderWithoutARegistryValue) {
    EXPECT_EQ(CallProbe("ProbeConnectionFile"),
              os::JoinPath(os::HostExecutableFolder(), "dbxconnections.ini"));
    // The same question asked from the test program itself. These connections are made without
    // NewConnection, so no default folder has been set and the host's folder applies.
    db::TSQLConnection here;
    EXPECT_EQ(here.ConnectionRegistryFile(),
              os::JoinPath(os::HostExecutableFolder(), "dbxconnections.ini"));
    EXPECT_EQ(here.DriverRegistryFile(),
              os::JoinPath(os::HostExecutableFolder(), "dbxdrivers.ini"));
}

#ifdef _WIN32

using velmora::test::DbxRegistry;

// Catches the base Exception, since a registry value of the wrong type can end the open with
// os::ERegistryException and not with a database error.
std::string ConnectFailure(db::TSQLConnection& c) {
    try {
        c.Open();
    } catch (const Exception& e) {
        return e.Message();
    }
    return "connected";
}

// Tests of the registry values. A path named there comes before the default folder, so a test puts
// files in `files`, in `elsewhere` or in a second ConnectionFiles and tells from the path or the
// error which of them was chosen.
class RegistryFiles : public ::testing::Test {
protected:
    velmora::test::ConnectionFiles files;  // the default folder, left empty
    velmora::test::TestFolder elsewhere;
    DbxRegistry registry;
};

TEST_F(RegistryFiles, ValuesAreTakenExactlyAsStoredAndNothingIsExpanded) {
    registry.SetString("Connection Registry File", "%TEMP%\\c.ini", REG_EXPAND_SZ);
    registry.SetString("Driver Registry File", elsewhere.File("d.ini"));
    auto c = files.NewConnection();
    EXPECT_EQ(c->ConnectionRegistryFile(), "%TEMP%\\c.ini");
    EXPECT_EQ(c->DriverRegistryFile(), elsewhere.File("d.ini"));
}

TEST_F(RegistryFiles, AnEmptyValueMeansTheDefaultFolder) {
    registry.SetString("Connection Registry File", "");
    auto c = files.NewConnection();
    EXPECT_EQ(c->ConnectionRegistryFile(), files.Folder().File("dbxconnections.ini"));
    EXPECT_EQ(c->DriverRegistryFile(), files.Folder().File("dbxdrivers.ini"));
}

// A named file that is missing is an error; the file in the default folder does not stand in for
// it.
TEST_F(RegistryFiles, AMissingConnectionsFileNamedByTheRegistryIsReported) {
    std::string missing = elsewhere.File("missing.ini");
    registry.SetString("Connection Registry File", missing);
    files.WriteConnections("[Orvalis]\nDriverName=Interbase\nDatabase=x\n");  // not used
    auto c = files.NewConnection();
    EXPECT_EQ(ConnectFailure(*c), "Driver/Connection Registry File '" + missing + "' not found");
}

// Unlike the connections file, a missing drivers file is not reported itself: its settings just
// read as absent, and the connect stops at the library name.
TEST_F(RegistryFiles, AMissingDriversFileNamedByTheRegistryMeansNoLibraryName) {
    registry.SetString("Driver Registry File", elsewhere.File("missing.ini"));
    files.WriteConnections("[Orvalis]\nDriverName=Interbase\nDatabase=x\n");
    files.WriteDrivers("[Interbase]\nLibraryName=dbexpint.dll\nVendorLib=gds32.dll\n");  // not used
    auto c = files.NewConnection();
    EXPECT_EQ(ConnectFailure(*c), "SQLConnection1: DLL/Shared Library Name not Set");
}

// A number is no path, and the answer is an empty path, not the default folder, although a
// connections file is there.
TEST_F(RegistryFiles, AConnectionsValueOfAnotherTypeLeavesThePathEmpty) {
    DWORD number = 1;
    registry.Set("Connection Registry File", REG_DWORD, &number, sizeof number);
    files.WriteConnections("[Orvalis]\nDriverName=Interbase\nDatabase=x\n");
    auto c = files.NewConnection();
    EXPECT_EQ(c->ConnectionRegistryFile(), "");
    EXPECT_EQ(ConnectFailure(*c), "Driver/Connection Registry File '' not found");
}

// Here the wrong type raises an error instead of giving an empty path. It comes when the path is
// asked for: NewConnection still succeeds, and both Open and DriverRegistryFile fail.
TEST_F(RegistryFiles, ADriversValueOfAnotherTypeFailsTheConnectWithTheRegistryError) {
    registry.Set("Driver Registry File", REG_BINARY, "\x01\x02", 2);
    files.WriteConnections("[Orvalis]\nDriverName=Interbase\nDatabase=x\n");
    auto c = files.NewConnection();
    EXPECT_EQ(ConnectFailure(*c), "Invalid data type for 'Driver Registry File'");
    EXPECT_THROW(c->DriverRegistryFile(), os::ERegistryException);
}

TEST_F(RegistryFiles, MultiStringValuesAreNoStrings) {
    // The five bytes are a, 0, b, 0 and the literal's own closing 0, which together form a
    // complete list of two strings.
    registry.Set("Driver Registry File", REG_MULTI_SZ, "a\0b\0", 5);
    EXPECT_THROW(os::ReadCurrentUserString("Software\\Borland\\DBExpress", "Driver Registry File"),
                 os::ERegistryException);
}

TEST_F(RegistryFiles, FilesNamedByTheRegistryAreUsed) {
    velmora::test::ConnectionFiles named;
    registry.SetString("Connection Registry File", named.Folder().File("dbxconnections.ini"));
    registry.SetString("Driver Registry File", named.Folder().File("dbxdrivers.ini"));
    named.WriteConnections("[Orvalis]\nDriverName=Interbase\nDatabase=x\n");
    named.WriteDrivers("[Interbase]\nLibraryName=nowhere-else.dll\nVendorLib=gds32.dll\n");
    auto c = files.NewConnection();  // its default folder holds no files
    // This library name stands in the second folder's drivers file, so the message shows that both
    // named files were read.
    EXPECT_EQ(ConnectFailure(*c), "Unable to Load nowhere-else.dll");
}

TEST(Registry, AMissingKeyOrValueReadsAsMissing) {
    EXPECT_EQ(os::ReadCurrentUserString("Software\\Velmora\\NoSuchKey", "X"), std::nullopt);
    DbxRegistry registry;
    EXPECT_EQ(os::ReadCurrentUserString("Software\\Borland\\DBExpress", "No Such Value"),
              std::nullopt);
}

TEST(Registry, AStringWithoutItsTerminatingZeroIsReadWhole) {
    DbxRegistry registry;
    // C:\x.ini has 8 characters, so the length of 8 leaves out the literal's closing zero. A
    // reader that dropped the last byte unseen would return C:\x.in.
    registry.Set("Connection Registry File", REG_SZ, "C:\\x.ini", 8);
    EXPECT_EQ(os::ReadCurrentUserString("Software\\Borland\\DBExpress", "Connection Registry File"),
              "C:\\x.ini");
}

#else

TEST(Registry, ThereIsNoRegistryHere) {
    EXPECT_EQ(os::ReadCurrentUserString("Software\\Borland\\DBExpress", "Connection Registry File"),
              std::nullopt);
}

#endif

}  // namespace
