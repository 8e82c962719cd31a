// The head chain against bad installation files and libraries, against
// values of every byte through the write-through, and the inputs the
// fuzzers saved. Each bad input must give a clear error (or work, where
// the file is merely unusual); none may crash or write a wrong row.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "base/Exception.h"
#include "data/HeadData.h"
#include "fuzz/InputChecks.h"
#include "tests/hardening/Installation.h"

namespace {

using velmora::test::FbTestDatabase;
using velmora::test::TestFolder;
using velmora::test::WriteTextFile;

// File names are appended straight to this result, and HeadData is given the folder in the same
// form.
std::string Slash(const TestFolder& folder) {
    return folder.Path() + "/";
}

// Opens the head chain on the folder's files: "" when it opened with
// `heads` heads, else the error's text.
std::string OpenFailure(const TestFolder& folder, int heads) {
    // The chain lives only inside the try block, so it is gone when the function returns and the
    // next case starts with a new one. A wrong record count is noted as a test failure but still
    // returns "", since EXPECT_EQ does not leave the function. An exception that is not an
    // Exception passes through to GoogleTest.
    try {
        data::HeadData data(Slash(folder));
        data.Open();
        EXPECT_EQ(data.CDS_DataMaster.RecordCount(), heads);
        return "";
    } catch (const Exception& e) {
        EXPECT_FALSE(e.Message().empty());
        return e.Message();
    }
}

// The generator's sequence is fixed by the standard, so a seed gives the same bytes on every run
// and a failing case can be repeated. Each draw keeps its low eight bits, so NUL and line ends can
// occur.
std::string RandomBytes(size_t size, uint32_t seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& b : bytes) b = static_cast<char>(random());
    return bytes;
}

// GoogleTest builds a new fixture for each test, so tests share neither database nor folder, while
// the cases inside one test share both.
class BadInput : public ::testing::Test {
protected:
    void SetUp() override {
        VELMORA_NEED_FB(velmora::test::DefaultFbMode());
        db = std::make_unique<FbTestDatabase>();
        // The count must match the 3 that the tests pass to OpenFailure.
        velmora::test::FillHeads(*db, 3);
    }
    std::unique_ptr<FbTestDatabase> db;
    TestFolder folder;
};

TEST_F(BadInput, ConnectionFiles) {
    const std::string good = velmora::test::ConnectionsIni(*db);
    auto Ini = [&](const std::string& line) {
        return velmora::test::ConnectionsIni(*db, line + "\n");
    };
    std::string noFinalNewline = good;
    noFinalNewline.pop_back();
    std::string crlf;
    for (char c : good) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    // Each line is 30 + 60 + 1 = 91 bytes, and the loop stops at the first length of at least 10
    // << 20 = 10485760, which takes 115229 lines.
    const std::string junkLines = [] {
        std::string lines;
        while (lines.size() < (10u << 20))
            lines += "junk line without equals sign " + std::string(60, 'x') + "\n";
        return lines;
    }();
    struct Case {
        const char* what;
        std::string connections;
        bool opens;
        // Left empty, it matches whatever the outcome, because find("") gives 0 and not npos, even
        // on an empty failure text.
        const char* says = "";  // a part of the error's text
    };
    // The NUL cases pass the length 12 (nine characters up to the equals sign, then a, NUL, b),
    // since a string built from the bare literal would end at the NUL. The Big5 case swaps only
    // the first line of the good file; the second byte of each character, 0x5c, is also the ASCII
    // backslash.
    const Case cases[] = {
        {"empty file", "", false},
        {"binary file", RandomBytes(64 << 10, 1), false},
        {"binary after the section", good + RandomBytes(64 << 10, 2), true},
        {"no final newline", noFinalNewline, true},
        {"CR LF line ends", crlf, true},
        {"10 MB of lines before the section", junkLines + good, true},
        {"10 MB in one line", std::string(10u << 20, 'A') + "\n" + good, true},
        {"10 MB value of the database", "[Orvalis]\nDatabase=" + std::string(10u << 20, 'D') + "\n",
         false},
        {"very long database value", Ini("Database=" + std::string(40000, 'D')), false},
        {"very long user name", Ini("User_Name=" + std::string(70000, 'U')), false},
        {"very long password", Ini("Password=" + std::string(300, 'P')), false},
        {"NUL byte in the database", Ini(std::string("Database=a\0b", 12)), false,
         "Invalid character in the Database parameter"},
        {"NUL byte in the password", Ini(std::string("Password=a\0b", 12)), false,
         "Invalid character in the PASSWORD parameter"},
        {"very long role name", Ini("RoleName=" + std::string(300, 'R')), false},
        {"Big5 in the section name", "[\xa5\x5c\xa5\x5c]\n" + good.substr(good.find('\n') + 1),
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteTextFile(Slash(folder) + "dbxconnections.ini", c.connections);
        WriteTextFile(Slash(folder) + "dbxdrivers.ini", velmora::test::DriversIni());
        const std::string failure = OpenFailure(folder, 3);
        std::printf("connections, %s: %s\n", c.what, failure.empty() ? "opens" : failure.c_str());
        EXPECT_EQ(failure.empty(), c.opens) << failure;
        EXPECT_NE(failure.find(c.says), std::string::npos) << failure;
    }
}

TEST_F(BadInput, DriverFiles) {
    // A real shared library, so the cases using it get past a missing or malformed file and must
    // fail on what the library contains.
    const std::string other = "/lib/x86_64-linux-gnu/libz.so.1";
    ASSERT_TRUE(std::filesystem::exists(other));
    // A library that is not what its name claims, under the expected names.
    std::filesystem::copy_file(other, folder.Path() + "/libdbexpint.so");
    std::filesystem::copy_file(other, folder.Path() + "/libfbclient.so.2");
    const std::string drivers = velmora::test::DriversIni();
    // Puts the line directly below the section header: "[Interbase]" and its newline are 12
    // characters. The drivers text must contain that header.
    auto withLine = [&](const std::string& line) {
        std::string text = drivers;
        return text.insert(text.find("[Interbase]\n") + 12, line + "\n");
    };
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = drivers;
        // If `from` is not in the text, find gives npos and replace throws, so a changed drivers
        // file cannot quietly turn this into an unaltered case.
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    struct Case {
        const char* what;
        std::string drivers;
    };
    const Case cases[] = {
        {"empty drivers file", ""},
        {"binary drivers file", RandomBytes(4096, 3)},
        {"vendor library missing", withLine("VendorLib=" + folder.Path() + "/nosuch.so")},
        {"vendor library is another library", withLine("VendorLib=" + other)},
        {"vendor library a copy of another under its name",
         withLine("VendorLib=" + folder.Path() + "/libfbclient.so.2")},
        {"driver library missing", withLine("LibraryName=" + folder.Path() + "/nosuch.so")},
        {"driver library a copy of another under its name",
         withLine("LibraryName=" + folder.Path() + "/libdbexpint.so")},
        {"driver entry missing", withLine("GetDriverFunc=getSQLDriverNOSUCH")},
        {"driver library a folder", withLine("LibraryName=" + folder.Path())},
        {"no driver section", replaced("[Interbase]", "[Other]")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The case's drivers file has to be written after the good set, so that its text is the
        // one the chain reads.
        velmora::test::WriteConnectionFiles(Slash(folder), *db);
        WriteTextFile(Slash(folder) + "dbxdrivers.ini", c.drivers);
        const std::string failure = OpenFailure(folder, 3);
        std::printf("drivers, %s: %s\n", c.what, failure.empty() ? "opens" : failure.c_str());
        EXPECT_FALSE(failure.empty());
    }
}

// Texts of every byte, quotes, '?' and Big5 reach the database exactly as
// posted (an empty text is null), each in its own row.
TEST_F(BadInput, EveryByteThroughTheWriteThrough) {
    velmora::test::WriteConnectionFiles(Slash(folder), *db);
    data::HeadData data(Slash(folder));
    data.Open();
    std::mt19937 random(8);
    // These take the first nine rounds of the loop below; the other 111 of the 120 use random
    // texts.
    const std::string specials[] = {"'",
                                    "''",
                                    "\"",
                                    "?",
                                    "; drop table VELMORA_M",
                                    "\xa5\x5c",
                                    "\xb6\x7d\xa5\x5c",
                                    std::string(100, '\''),
                                    " trailing  "};
    // A multiset compares the texts without regard to row order yet still counts repeats, so a row
    // written twice or lost shows up.
    std::multiset<std::string> posted;
    for (int i = 0; i < 120; ++i) {
        std::string name;
        if (i < static_cast<int>(std::size(specials))) {
            name = specials[i];
        } else {
            // Lengths run from 1 to 100 and bytes from 1 to 255: a remainder of 0 gives 1, and 254
            // gives 255. NUL is left out, and no text is empty, which would be stored as null and
            // missed by the query below.
            name.resize(1 + random() % 100);
            for (char& b : name) b = static_cast<char>(1 + random() % 255);
        }
        data.CDS_DataSub.Append();
        // The remainder keeps the number to two digits; rounds 100 to 119 use 0 to 19 a second
        // time.
        data.CDS_DataSubLINE_NO.SetAsString(std::to_string(i % 100));
        data.CDS_DataSubLINE_NAME.SetAsString(name);
        data.CDS_DataSub.Post();
        posted.insert(name);
    }
    std::multiset<std::string> stored;
    for (const auto& row : db->Query("select LINE_NAME from VELMORA_S where LINE_NAME is not null "
                                     "and LINE_NAME not starting with 'line '"))
        stored.insert(row.at(0).value());
    EXPECT_EQ(stored, posted);
}

// Inputs the fuzzers kept (and any that once crashed them), replayed.
TEST(SavedFuzzInputs, ReplayWithoutFault) {
    const std::filesystem::path corpus = VELMORA_CORPUS_DIR;
    int replayed = 0;
    // The three checks share one function type, which lets the list hold them as pairs and the
    // loop call them alike. A missing folder makes directory_iterator throw, which fails the test.
    for (const auto& [folder, check] : {std::pair{"ini", &fuzzcheck::CheckDbxIniFile},
                                        std::pair{"skin", &fuzzcheck::CheckStoredSkin},
                                        std::pair{"payload", &fuzzcheck::CheckStoredSkinPayload}}) {
        for (const auto& entry : std::filesystem::directory_iterator(corpus / folder)) {
            SCOPED_TRACE(entry.path().string());
            std::ifstream in(entry.path(), std::ios::binary);
            // Binary mode and stream iterators keep every byte, NULs included; the empty braces
            // are the end iterator.
            const std::string bytes((std::istreambuf_iterator<char>(in)), {});
            check(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
            ++replayed;
        }
    }
    // Without this, empty corpus folders would pass with nothing replayed.
    EXPECT_GT(replayed, 0);
}

}  // namespace
