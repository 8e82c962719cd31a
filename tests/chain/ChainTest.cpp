// Big5 text goes through the whole chain to a fresh database and comes back
// byte for byte, embedded and over the server.
#include <gtest/gtest.h>

#include "tests/support/FbTestDatabase.h"

namespace velmora::test {
namespace {

// "側賣頭管理" in code page 950.
const std::string kBig5Name = "\xb0\xbc\xbd\xe6\xc0\x59\xba\xde\xb2\x7a";

class ChainTest : public ::testing::TestWithParam<FbMode> {};

TEST_P(ChainTest, Big5TextRoundTrips) {
    VELMORA_NEED_FB(GetParam());
    FbTestDatabase db(GetParam());
    db.AddHead("H1", kBig5Name);
    db.AddLine("H1", "01", kBig5Name);
    db.AddLine("H1", "01", kBig5Name);  // identical lines are allowed
    db.AddLine("H1", "02", std::nullopt);

    Rows heads = db.Query("select HEAD_NO, HEAD_NAME, octet_length(HEAD_NAME) from VELMORA_M");
    ASSERT_EQ(heads.size(), 1u);
    // Five characters of two bytes each make 10. The database counts the bytes itself, so text
    // converted on the way in would show even if it were converted back on the way out: as UTF-8
    // it would take 15.
    EXPECT_EQ(heads[0], (Row{"H1", kBig5Name, "10"}));

    Rows lines = db.Query(
        "select LINE_NO, LINE_NAME from VELMORA_S where HEAD_NO = ? "
        "order by LINE_NO",
        {"H1"});
    // The missing name must come back as null, not as an empty string. The order of the two "01"
    // rows is left open by the query but does not matter, as they are equal.
    EXPECT_EQ(lines, (Rows{{"01", kBig5Name}, {"01", kBig5Name}, {"02", std::nullopt}}));
}

TEST_P(ChainTest, DuplicateHeadIsRefusedWithTheDatabaseMessage) {
    VELMORA_NEED_FB(GetParam());
    FbTestDatabase db(GetParam());
    db.AddHead("H1", "first");
    try {
        db.AddHead("H1", "second");
        FAIL() << "a second head with the same number was stored";
    } catch (const std::runtime_error& error) {
        // The database's own text has to reach the caller inside the exception; "PRIMARY" in it
        // points to the key that refused the row.
        EXPECT_NE(std::string(error.what()).find("PRIMARY"), std::string::npos) << error.what();
    }
    // The refused insert leaves the first head as it was.
    EXPECT_EQ(db.Query("select HEAD_NAME from VELMORA_M"), (Rows{{"first"}}));
}

INSTANTIATE_TEST_SUITE_P(Modes, ChainTest, ::testing::Values(FbMode::kEmbedded, FbMode::kServer),
                         [](const auto& info) {
                             return info.param == FbMode::kEmbedded ? "Embedded" : "Server";
                         });

}  // namespace
}  // namespace velmora::test
