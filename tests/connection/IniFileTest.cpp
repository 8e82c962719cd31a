// The connection files' INI rules, one row per rule.
#include <gtest/gtest.h>

#include "db/DbxIniFile.h"
#include "os/File.h"
#include "tests/support/TestFolder.h"

namespace {

using db::TDbxIniFile;
using db::TStringList;

// One INI text, the section to ask for, and the lines that must come back in exactly this order.
struct IniCase {
    const char* name;
    const char* content;
    const char* section;
    TStringList expected;  // the section's lines
};

// A lone CR ends a line just as LF and CR LF do, so "A=1\rB=2" gives two entries. Duplicate names
// within a section are all kept, while a second section of the same name is ignored. A backslash
// at the end of a line is an ordinary byte and does not join it to the next.
const IniCase kCases[] = {
    {"lines are trimmed", "  [Orvalis]  \n  Database = a:b  \n", "Orvalis", {"Database=a:b"}},
    {"blank lines and comments are skipped",
     "[Orvalis]\n\n  ; Database=x\n\t\nA=1\n",
     "Orvalis",
     {"A=1"}},
    {"a hash does not start a comment", "[Orvalis]\n#A=1\n", "Orvalis", {"#A=1"}},
    {"lines before the first section are ignored", "A=1\nB\n[Orvalis]\nC=3\n", "Orvalis", {"C=3"}},
    {"the section name is trimmed", "[  Orvalis  ]\nA=1\n", "Orvalis", {"A=1"}},
    {"section names match in any case", "[orvalis]\nA=1\n", "ORVALIS", {"A=1"}},
    {"name and value are trimmed around =", "[S]\n  Password  =  p w  \n", "S", {"Password=p w"}},
    {"only the first = splits", "[S]\nCustom String=a=b\n", "S", {"Custom String=a=b"}},
    {"an empty value stays", "[S]\nServerCharSet=\n", "S", {"ServerCharSet="}},
    {"a line without = stays as it is",
     "[S]\nA=1\n  lone line  \nB=2\n",
     "S",
     {"A=1", "lone line", "B=2"}},
    {"file order is kept, duplicates too", "[S]\nB=2\nA=1\nB=3\n", "S", {"B=2", "A=1", "B=3"}},
    {"a section ends at the next one", "[S]\nA=1\n[T]\nB=2\n", "S", {"A=1"}},
    {"the first of two same-named sections is used", "[S]\nA=1\n[s]\nB=2\n", "S", {"A=1"}},
    {"CR LF, lone CR and a missing last newline",
     "[S]\r\nA=1\rB=2\r\nC=3",
     "S",
     {"A=1", "B=2", "C=3"}},
    {"a bracket without its pair is an entry line", "[S]\n[T\nA=1\n", "S", {"[T", "A=1"}},
    {"a missing section is empty", "[S]\nA=1\n", "Orvalis", {}},
    {"a leading UTF-8 byte-order mark is skipped", "\xEF\xBB\xBF[S]\nA=1\n", "S", {"A=1"}},
    {"Big5 bytes pass unchanged", "[S]\n\xB4\xFA=\xB8\xD5\\\n", "S", {"\xB4\xFA=\xB8\xD5\\"}},
};

TEST(DbxIniFile, Rules) {
    for (const IniCase& c : kCases) {
        SCOPED_TRACE(c.name);
        TDbxIniFile file = TDbxIniFile::Parse(c.content);
        EXPECT_EQ(file.ReadSectionValues(c.section), c.expected);
    }
}

// Reading one value takes the first matching line. A missing key and a missing section both give
// an empty string, so SectionExists is needed to tell them apart.
TEST(DbxIniFile, ReadStringMatchesNamesInAnyCaseAndTakesTheFirst) {
    TDbxIniFile file = TDbxIniFile::Parse("[Interbase]\nlibraryname=a.dll\nLibraryName=b.dll\n");
    EXPECT_EQ(file.ReadString("INTERBASE", "LIBRARYNAME"), "a.dll");
    EXPECT_EQ(file.ReadString("Interbase", "VendorLib"), "");
    EXPECT_EQ(file.ReadString("Other", "LibraryName"), "");
    EXPECT_TRUE(file.SectionExists("interbase"));
    EXPECT_FALSE(file.SectionExists("Other"));
}

TEST(DbxIniFile, LoadReadsTheWholeFileAndAMissingFileIsEmpty) {
    velmora::test::TestFolder folder;
    // A file that is not there raises no error at this level; it reads as one without sections.
    EXPECT_FALSE(TDbxIniFile::Load(folder.File("none.ini")).SectionExists("S"));
    EXPECT_FALSE(TDbxIniFile::Load(folder.Path()).SectionExists("S"));  // a folder is no file

    std::string path = folder.File("dbxconnections.ini");
    {
        // Binary mode keeps each newline a single byte on every platform.
        FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::string content = "[S]\n";
        // The 5000 entries come to nearly 49,000 bytes, enough to show up a reader that stops
        // after one small buffer.
        for (int i = 0; i < 5000; ++i) content += "Key" + std::to_string(i) + "=v\n";
        std::fwrite(content.data(), 1, content.size(), f);
        std::fclose(f);
    }
    EXPECT_EQ(TDbxIniFile::Load(path).ReadSectionValues("S").Count(), 5000);
    // The last key is asked for, in lower case, so the end of the file must have been read.
    EXPECT_EQ(TDbxIniFile::Load(path).ReadString("S", "key4999"), "v");
}

}  // namespace
