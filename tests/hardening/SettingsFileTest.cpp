// The whole dialog, run by a host, with Velmora.ini bad in every way a
// settings file can be: the run opens and paints (an error it shows is
// read and answered), closes, and the head the file names is found or
// created with a code that fits the column, never cut inside a Big5
// character.
#include <gtest/gtest.h>

#include <random>

#include "os/CodePage.h"
#include "tests/hardening/DialogProbe.h"
#include "tests/hardening/Installation.h"

namespace {

using velmora::test::FbTestDatabase;

std::string RandomBytes(size_t size) {
    std::mt19937 random(950);
    std::string bytes(size, '\0');
    for (char& b : bytes) b = static_cast<char>(random());
    return bytes;
}

TEST(SettingsFile, BadVelmoraIniNeitherCrashesNorWritesAWrongHead) {
    VELMORA_NEED_FB(velmora::test::DefaultFbMode());
    FbTestDatabase db;
    velmora::test::FillHeads(db, 3);
    const std::string folder = velmora::test::ExecutableFolderAnsi();
    velmora::test::WriteConnectionFiles(folder, db);
    host::VelmoraModule module(os::AnsiToWide(velmora::test::LocalPathOf(VELMORA_MODULE)));

    const std::string big5 = "\xb4\xfa\xb8\xd5";  // a two-character code
    struct Case {
        const char* what;
        std::string ini;   // empty with `missing`: no file at all
        std::string head;  // the head that must exist afterwards; "" when none is asked for
        bool missing = false;
    };
    const Case cases[] = {
        {"no file", "", "", true},
        {"empty file", "", ""},
        {"binary file", RandomBytes(4096), ""},
        {"no final newline", "[Head]\r\nProd_id=0000002", "0000002"},
        {"10 MB of other lines first",
         std::string(10u << 20, ';') + "\r\n[Head]\r\nProd_id=0000003\r\n", "0000003"},
        {"overlong code", "[Head]\r\nProd_id=" + std::string(300, 'L') + "\r\n",
         std::string(20, 'L')},
        {"overlong line", "[Head]\r\nProd_id=" + std::string(70000, 'K') + "\r\n", ""},
        {"Big5 code", "[Head]\r\nProd_id=" + big5 + "\r\n", big5},
        {"Big5 with a trail byte 0x5C", "[Head]\r\nProd_id=\xa5\x5c\xa5\x5c\r\n",
         "\xa5\x5c\xa5\x5c"},
        {"Big5 cut by the column", "[Head]\r\nProd_id=" + std::string(19, 'B') + big5 + "\r\n",
         std::string(19, 'B')},
        {"lone Big5 lead byte", "[Head]\r\nProd_id=C\xb4\r\n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = folder + "Velmora.ini";
        DeleteFileA(path.c_str());
        if (!c.missing) velmora::test::WriteTextFile(path, c.ini);
        const auto before = db.Query("select count(*) from VELMORA_M").at(0).at(0).value();

        const velmora::test::DialogRun run = velmora::test::RunDialogOnce(module);
        std::printf("Velmora.ini, %s: %s%s\n", c.what,
                    run.outcome.failed ? ("ShowDlg failed: " + run.outcome.message).c_str()
                                       : (run.firstPaintMs >= 0 ? "opens" : "no paint"),
                    run.shown.empty() ? "" : (", shows \"" + run.shown.front() + "\"").c_str());
        EXPECT_FALSE(run.outcome.failed) << run.outcome.message;
        EXPECT_FALSE(run.timedOut);
        EXPECT_GE(run.firstPaintMs, 0);

        const auto after = db.Query("select count(*) from VELMORA_M").at(0).at(0).value();
        EXPECT_LE(std::stoi(after) - std::stoi(before), 1) << "one head at most is created";
        if (!c.head.empty()) {
            EXPECT_EQ(db.Query("select HEAD_NO from VELMORA_M where HEAD_NO = ?", {c.head}).size(),
                      1u);
        }
    }
    // Every head code is whole text: no code ends inside a Big5 character.
    for (const auto& row : db.Query("select HEAD_NO from VELMORA_M")) {
        const std::string& code = row.at(0).value();
        for (size_t i = 0; i < code.size(); ++i)
            if (IsDBCSLeadByteEx(950, static_cast<BYTE>(code[i]))) {
                EXPECT_LT(++i, code.size()) << code;
            }
    }
}

}  // namespace
