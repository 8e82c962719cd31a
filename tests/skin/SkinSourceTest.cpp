/*
 * Exercises the skin source parser from three sides: the shipped source text must parse to the
 * same Skin that reading the shipped file gives, a tiny glyph picture is checked byte by byte, and
 * malformed sources must throw ESkinError with the expected text.
 */
#include <gtest/gtest.h>

#include "SkinTestData.h"
#include "skin/format/SkinFile.h"
#include "skin/tools/SkinSource.h"

namespace velmora::test {
namespace {

TEST(SkinSource, ShippedSourceBuildsTheShippedFile) {
    std::string source = ReadFile(VELMORA_SKIN_SOURCE);
    std::string built = ReadFile(VELMORA_SKIN_FILE);
    skin::Skin parsed = skin::ParseSkinSource(source);
    // The comparison is between decoded skins, not file bytes, so a file packed differently still
    // passes if it reads back equal.
    EXPECT_EQ(
        skin::ReadSkin(std::span(reinterpret_cast<const uint8_t*>(built.data()), built.size())),
        parsed);
}

TEST(SkinSource, PaintsGlyphsOncePerColour) {
    skin::Skin s =
        skin::ParseSkinSource("picture g 4 1\n  glyph 0 0 2 #FF0000 #00FF00\n    X.\n  end\nend\n");
    // Pixels are four bytes in blue, green, red, alpha order, so pixel x starts at 4 * x: px[7] is
    // the alpha of x 1.
    const auto& px = s.pictures[0].bgra;
    EXPECT_EQ(px[2], 255);      // red at x 0
    EXPECT_EQ(px[4 + 3], 0);    // clear at x 1
    EXPECT_EQ(px[8 + 1], 255);  // green at x 2
}

TEST(SkinSource, NamesTheLineItCannotTake) {
    struct Case {
        const char* source;
        const char* message;
    };
    for (const Case& c : {
             Case{"colour face #12345\n", "line 1: \"#12345\" is not a colour"},
             Case{"# a comment\n\npiece p picture=none\n", "line 3: there is no picture \"none\""},
             Case{"picture p 2 2\n  blur 1\n", "line 2: \"blur\" is not a picture operation"},
             Case{"piece p margins=1,2\nend\n", "line 1: margins are L,T,R,B"},
             Case{"picture p 2 2\n", "the last block has no \"end\""},
             Case{"picture p -1 2\nend\n", "line 1: a picture is 1 to 4096 pixels"},
             Case{"font f \"Tahoma -12 400 0\n", "line 1: a quote is not closed"},
         }) {
        SCOPED_TRACE(c.source);
        try {
            skin::ParseSkinSource(c.source);
            // ADD_FAILURE records the failure without leaving the test, so the remaining cases
            // still run.
            ADD_FAILURE() << "taken";
        } catch (const skin::ESkinError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace velmora::test
