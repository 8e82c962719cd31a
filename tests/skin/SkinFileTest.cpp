/*
 * Checks that a skin survives being written and read, that damaged files are refused with a
 * message naming the damage, and that the built-in skin has the pieces and glyph sizes asked of
 * it. Most cases pass SmallSkin through WriteSkin and give the bytes to ReadSkin, spoiling either
 * the skin before writing or the bytes after. A file is a 16-byte header, with the payload's
 * length at offset 8 and the compressed length at 12, followed by a zlib stream. Payloads spoiled
 * or written by hand go through Pack, so that the damage reaches the payload's parser.
 */
#include <gtest/gtest.h>

#include <functional>

#include "SkinTestData.h"
#include "skin/format/SkinFile.h"

namespace velmora::test {
namespace {

using Bytes = std::vector<uint8_t>;

// Overwrites four bytes in place, lowest byte first, as the header stores its numbers: 0x7FFFFFFF
// at 12 puts FF FF FF 7F into b[12] to b[15]. The vector is not grown, so b must already hold at +
// 4 bytes.
void Put32(Bytes& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + size_t(i)] = uint8_t(v >> (8 * i));
}

// Payload bytes written by hand, for damage the writer cannot produce.
Bytes Payload(std::initializer_list<uint8_t> bytes) {
    return Bytes(bytes);
}

TEST(SkinFile, RoundTripKeepsEverything) {
    skin::Skin original = SmallSkin();
    Bytes file = skin::WriteSkin(original);
    EXPECT_EQ(skin::ReadSkin(file), original);
}

TEST(SkinFile, OpaquePicturesAreStoredWith24Bits) {
    skin::Skin s;
    s.pictures.push_back(skin::MakePicture("p", 100, 100));
    skin::Fill(skin::Surface::Of(s.pictures[0]), {0, 0, 100, 100}, {1, 2, 3});
    // The copy has to be taken before the alpha byte is cleared below; the two skins then differ
    // in that one pixel's alpha and nothing else, since the plotted pixel has the colour of the
    // fill.
    skin::Skin opaque = s;
    skin::Plot(skin::Surface::Of(s.pictures[0]), 0, 0, {1, 2, 3});
    s.pictures[0].bgra[3] = 0;  // one transparent pixel makes it 32-bit
    // The payload's bit count sits after count (4), name (2 + 1), width, height.
    auto bits = [](const Bytes& file) {
        // 100 x 100 pixels take at least 30000 bytes, so uncompress fills these 1000 and reports a
        // full buffer. Its result is ignored because the byte wanted lies near the start.
        Bytes payload(1000);
        uLongf size = payload.size();
        uncompress(payload.data(), &size, file.data() + 16, uLong(file.size() - 16));
        // 4 + 3 + 2 + 2 = 11, as width and height take two bytes each. The index holds for a
        // one-letter name; a longer one moves it.
        return payload[11];
    };
    EXPECT_EQ(bits(skin::WriteSkin(opaque)), 24);
    EXPECT_EQ(bits(skin::WriteSkin(s)), 32);
    EXPECT_EQ(skin::ReadSkin(skin::WriteSkin(s)), s);
}

// One way to spoil a skin. The function gets its own copy of a valid file; the cases that need a
// fault inside the payload ignore it and build a file of their own.
struct Damage {
    const char* name;
    std::function<Bytes(Bytes)> damage;  // from a valid file
    const char* message;                 // part of the expected message
};

class DamagedSkin : public testing::TestWithParam<Damage> {};

TEST_P(DamagedSkin, FailsWithAClearMessage) {
    // Built outside the try block, so an exception from WriteSkin or from the damage itself fails
    // the test instead of passing for the expected refusal. The cases with a bad index, margin or
    // font height therefore need WriteSkin to write what it is given without refusing it.
    Bytes file = GetParam().damage(skin::WriteSkin(SmallSkin()));
    try {
        skin::ReadSkin(file);
        // FAIL records the failure and returns. An exception of a type other than ESkinError is
        // not caught here and fails the test as well.
        FAIL() << "a damaged skin was read";
    } catch (const skin::ESkinError& e) {
        EXPECT_NE(std::string(e.what()).find("The skin is damaged: "), std::string::npos);
        EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
    }
}

// The function at the end turns the name field into part of the test's name, so names must be
// unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedSkin,
    testing::Values(Damage{"Empty", [](Bytes) { return Bytes(); }, "empty"},
                    Damage{"HeaderCut", [](Bytes b) { return Bytes(b.begin(), b.begin() + 10); },
                           "header runs past the end"},
                    Damage{"BadMagic",
                           [](Bytes b) {
                               b[0] = 'X';
                               return b;
                           },
                           "not a skin file"},
                    Damage{"NewerVersion",
                           [](Bytes b) {
                               b[4] = 2;
                               return b;
                           },
                           "version"},
                    Damage{"PayloadBeyondWhatTheStreamCanHold",
                           [](Bytes b) {
                               // Deflate cannot expand by more than about 1032 to 1, so 300 bytes
                               // yield some 310 KB at best. A length of 10 MB is thus impossible
                               // for this stream, though not absurd in itself.
                               Put32(b, 8, 10u << 20);  // 10 MB from a few hundred bytes
                               return b;
                           },
                           "too large"},
                    Damage{"HugePayload",
                           [](Bytes b) {
                               // 16 short of 2^32: a 32-bit sum of this length and the 16 header
                               // bytes would wrap to 0 and look harmless.
                               Put32(b, 8, 0xFFFFFFF0u);
                               return b;
                           },
                           "too large"},
                    Damage{"CompressedSizePastEnd",
                           [](Bytes b) {
                               // The largest signed 32-bit number. Adding the header's 16 bytes to
                               // it in a signed int would overflow, so this also covers how the
                               // end is worked out.
                               Put32(b, 12, 0x7FFFFFFFu);
                               return b;
                           },
                           "compressed payload runs past the end"},
                    Damage{"Truncated", [](Bytes b) { return Bytes(b.begin(), b.end() - 7); },
                           "compressed payload runs past the end"},
                    Damage{"TrailingBytes",
                           [](Bytes b) {
                               b.push_back(0);
                               return b;
                           },
                           "follow the compressed payload"},
                    Damage{"StreamCut",
                           [](Bytes b) {
                               // Unlike in "Truncated", the header is corrected to match the
                               // shorter file. The length check then passes, and the missing end
                               // has to be noticed while decompressing.
                               Bytes cut(b.begin(), b.end() - 20);
                               Put32(cut, 12, uint32_t(cut.size() - 16));
                               return cut;
                           },
                           "payload"},
                    Damage{"StreamGarbled",
                           [](Bytes b) {
                               // Starts at 20 to leave the header and the first bytes of the
                               // stream, among them zlib's own two-byte header, as they were. The
                               // damage falls on the compressed data.
                               for (size_t i = 20; i < 40; ++i) b[i] ^= 0x5A;
                               return b;
                           },
                           "compressed payload cannot be read"},
                    Damage{"StatedLengthLonger",
                           [](Bytes b) {
                               // Rebuilds the length from its two low bytes and adds one; a carry
                               // works out, as 0xFF + 1 + (1 << 8) gives 0x200. The two high bytes
                               // become zero, so SmallSkin's payload must stay below 64 KB for
                               // this to mean "one more".
                               Put32(b, 8, b[8] + 1u + (b[9] << 8));
                               return b;
                           },
                           "shorter than the header says"},
                    Damage{"StatedLengthShorter",
                           [](Bytes b) {
                               // The same with one less: the stream now yields one byte more than
                               // announced. This needs the same limit of 64 KB.
                               Put32(b, 8, b[8] - 1u + (b[9] << 8));
                               return b;
                           },
                           "longer than the header says"},
                    Damage{"HugeCount",
                           [](Bytes) {
                               // Lowest byte first this is a picture count of 0x7FFFFFFF with no
                               // data behind it. It must be refused as a count, before room for so
                               // many pictures is set aside.
                               return Pack(Payload({0xFF, 0xFF, 0xFF, 0x7F}));
                           },
                           "picture count is too large"},
                    Damage{"BadBitCount",
                           [](Bytes) {
                               // One picture: count 1, name length 1, 'p', width 1, height 1, then
                               // 16 as the bit count at index 11.
                               return Pack(Payload({1, 0, 0, 0, 1, 0, 'p', 1, 0, 1, 0, 16, 0, 0}));
                           },
                           "neither 24 nor 32 bits"},
                    Damage{"ZeroWidth",
                           [](Bytes) {
                               // The name is empty, so the width follows at index 6. It is 0,
                               // while height and bit count are valid, which leaves the width as
                               // the reason to refuse.
                               return Pack(Payload({1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 24, 0, 0, 0}));
                           },
                           "impossible size"},
                    Damage{"PixelsCut",
                           [](Bytes) {
                               // 2 x 2 pixels of 24 bits need at least 12 bytes; three are there.
                               return Pack(Payload({1, 0, 0, 0, 0, 0, 2, 0, 2, 0, 24, 1, 2, 3}));
                           },
                           "pixels runs past the end"},
                    Damage{"PieceNamesMissingPicture",
                           [](Bytes) {
                               skin::Skin s = SmallSkin();
                               s.pieces[0].picture = 7;
                               return skin::WriteSkin(s);
                           },
                           "names a picture that is not there"},
                    Damage{"PieceNamesMissingFont",
                           [](Bytes) {
                               skin::Skin s = SmallSkin();
                               // Below the valid range, where the picture index above lies beyond
                               // it.
                               s.pieces[1].font = -2;
                               return skin::WriteSkin(s);
                           },
                           "names a font that is not there"},
                    Damage{"StateOutsidePicture",
                           [](Bytes) {
                               skin::Skin s = SmallSkin();
                               // x + width is 4 + 0x7FFFFFFF, which overflows a signed int. A
                               // bounds check that simply added them could get a negative right
                               // edge and let the state through.
                               s.pieces[0].states[1].source = {4, 0, 0x7FFFFFFF, 4};
                               return skin::WriteSkin(s);
                           },
                           "lies outside its picture"},
                    Damage{"MarginsWiderThanState",
                           [](Bytes) {
                               skin::Skin s = SmallSkin();
                               // The margins are held against the state's size and share the
                               // message of a source rectangle that leaves the picture.
                               s.pieces[0].margins = {2, 0, 2, 0};
                               return skin::WriteSkin(s);
                           },
                           "lies outside its picture"},
                    Damage{"NegativeMargins",
                           [](Bytes) {
                               skin::Skin s = SmallSkin();
                               s.pieces[0].margins.top = -1;
                               return skin::WriteSkin(s);
                           },
                           "negative margins"},
                    Damage{"UnusableFont",
                           [](Bytes) {
                               skin::Skin s = SmallSkin();
                               s.fonts[0].height = 0;
                               return skin::WriteSkin(s);
                           },
                           "not a usable font"},
                    Damage{"BytesAfterPieces",
                           [](Bytes) {
                               // Zero counts read as a skin with nothing in it, so the 9 at the
                               // end is left over once the last list is done.
                               Bytes p = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                          0, 0, 0, 0, 0, 0, 0, 0, 0, 9};
                               return Pack(p);
                           },
                           "unexpected bytes follow the pieces"}),
    [](const auto& info) { return std::string(info.param.name); });

// Every cut of a valid file and every single changed byte of a valid
// payload is refused or read; none may crash (the native tests run with
// AddressSanitizer).
TEST(SkinFile, NoCutOrChangedByteCrashes) {
    Bytes file = skin::WriteSkin(SmallSkin());
    // Stops one short of the full size, because the whole file is valid and would not throw.
    for (size_t size = 0; size < file.size(); ++size)
        EXPECT_THROW(skin::ReadSkin(Bytes(file.begin(), file.begin() + long(size))),
                     skin::ESkinError)
            << size;

    Bytes payload(4096);
    uLongf size = payload.size();
    // A payload of more than 4096 bytes would fail here with Z_BUF_ERROR; enlarge the buffer if
    // SmallSkin outgrows it.
    ASSERT_EQ(uncompress(payload.data(), &size, file.data() + 16, uLong(file.size() - 16)), Z_OK);
    payload.resize(size);
    for (size_t at = 0; at < payload.size(); ++at)
        for (uint8_t value : {uint8_t(0x00), uint8_t(0x80), uint8_t(0xFF)}) {
            Bytes changed = payload;
            changed[at] = value;
            try {
                // Packed afresh, so that lengths and zlib's checksum fit the changed payload.
                // Changing the compressed bytes instead would mostly be caught by zlib and leave
                // the parser untested. An exception other than ESkinError still fails the test.
                skin::ReadSkin(Pack(changed));
            } catch (const skin::ESkinError&) {
            }
        }
}

TEST(SkinFile, BuiltInSkinHasWhatTheDialogAsksFor) {
    std::string bytes = ReadFile(VELMORA_SKIN_FILE);
    ASSERT_FALSE(bytes.empty());
    skin::Skin s =
        skin::ReadSkin(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    for (const char* name : {"panel", "button", "stdlabel", "form", "captionbutton", "closebutton",
                             "close", "maximize", "restore", "minimize", "rollup", "rolldown",
                             "sysmenu", "popup", "menuitem"}) {
        SCOPED_TRACE(name);
        EXPECT_NE(s.FindPiece(name), nullptr);
    }
    const skin::Piece& form = *s.FindPiece("form");
    // Equal pointers would mean that one drawing serves both states and the frame looks the same
    // whether active or not.
    EXPECT_NE(form.FindState("inactive"), form.FindState("normal"));
    EXPECT_GT(form.margins.top, form.margins.bottom);  // the caption lies in the top margin
    EXPECT_NE(s.PieceFont(form), nullptr);
    for (const char* name : {"button", "stdlabel", "menuitem"}) {
        SCOPED_TRACE(name);
        EXPECT_NE(s.PieceFont(*s.FindPiece(name)), nullptr);
    }
    // The name is compared because a piece without the state may answer with its first one, so a
    // non-null result would prove little.
    for (const char* state : {"hot", "down", "disabled"})
        EXPECT_EQ(s.FindPiece("button")->FindState(state)->name, state);
}

// A piece may carry a state drawn at other sizes as more states of the same
// name: a target of exactly such a size takes that drawing, any other size
// the first state of the name, scaled.
TEST(SkinPiece, FindsTheStateDrawnAtTheTargetSize) {
    // Three drawings share the name "normal", so the cases tell them apart by source.x, which is
    // different in all four states. Both sides must match: 15 x 13 fits neither the 15 x 15 nor
    // the 13 x 13 drawing and falls back to x = 0. "inactive" at 15 x 15 stays at x = 10, as a
    // fitting size under another name does not count.
    skin::Piece glyph;
    glyph.states = {{"normal", {0, 0, 10, 10}},
                    {"inactive", {10, 0, 10, 10}},
                    {"normal", {20, 0, 15, 15}},
                    {"normal", {50, 0, 13, 13}}};
    struct Case {
        const char* state;
        int width, height;
        int want_x;  // of the state's source
    } cases[] = {
        {"normal", 10, 10, 0}, {"normal", 15, 15, 20}, {"normal", 13, 13, 50},
        {"normal", 20, 20, 0}, {"normal", 15, 13, 0},  {"inactive", 15, 15, 10},
        {"hot", 15, 15, 0},  // no state of the name: the piece's first
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.state) + " at " + std::to_string(c.width) + " x " +
                     std::to_string(c.height));
        const skin::State* found = glyph.FindState(c.state, c.width, c.height);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->source.x, c.want_x);
    }
    // With no states there is nothing to fall back to, and the result is null.
    EXPECT_EQ(skin::Piece{}.FindState("normal", 10, 10), nullptr);
}

// The caption buttons' glyphs are drawn by hand at 125 % and 150 % (13 and
// 15 pixels); 200 % doubles the 10-pixel drawing exactly.
TEST(SkinFile, BuiltInSkinDrawsTheCaptionGlyphsAtEachScale) {
    std::string bytes = ReadFile(VELMORA_SKIN_FILE);
    skin::Skin s =
        skin::ReadSkin(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    for (const char* name :
         {"close", "maximize", "restore", "minimize", "rollup", "rolldown", "sysmenu"}) {
        const skin::Piece* piece = s.FindPiece(name);
        ASSERT_NE(piece, nullptr) << name;
        for (const char* state : {"normal", "inactive"}) {
            // Asked without a size, the piece must give its 10-pixel drawing, the one other sizes
            // are scaled from.
            EXPECT_EQ(piece->FindState(state)->source.width, 10) << name << " " << state;
            for (int size : {13, 15}) {
                SCOPED_TRACE(std::string(name) + " " + state + " at " + std::to_string(size));
                const skin::State* drawn = piece->FindState(state, size, size);
                // Has to hold before the loops below, which walk size x size pixels from the
                // source's corner and would otherwise read a neighbouring drawing.
                ASSERT_EQ(drawn->source.width, size);
                EXPECT_EQ(drawn->name, state);
                // Some ink, and not the 10-pixel drawing's ink scaled
                // into a corner: ink reaches the drawing's far half.
                const skin::Picture& picture = *s.PiecePicture(*piece);
                bool ink = false, far = false;
                for (int y = 0; y < size; ++y)
                    for (int x = 0; x < size; ++x) {
                        // Four bytes a pixel, rows of the whole picture's width. In a picture 100
                        // wide with the source at (20, 0), pixel (3, 2) starts at (2 * 100 + 23) *
                        // 4 = 892 and its alpha is byte 895.
                        const size_t at = (size_t(drawn->source.y + y) * size_t(picture.width) +
                                           size_t(drawn->source.x + x)) *
                                          4;
                        if (picture.bgra[at + 3] < 128) continue;
                        ink = true;
                        // Integer division puts the limit at 9 for 13 pixels and at 11 for 15.
                        // Reaching it in one direction is enough.
                        far = far || x >= size * 3 / 4 || y >= size * 3 / 4;
                    }
                EXPECT_TRUE(ink && far);
            }
        }
    }
}

}  // namespace
}  // namespace velmora::test
