/*
 * Turns a line-based text description into a Skin, painting its pictures along the way.
 * ParseSkinSource feeds the lines to a Parser, which hands each one to the open block (a glyph, a
 * picture or a piece) or, with none open, treats it as a top-level entry. Blocks work on the
 * picture or piece added last, and names refer only to entries further up, so the order of lines
 * matters. Errors start as a SourceError without a position, and ParseSkinSource adds the line
 * number.
 */
#include "skin/tools/SkinSource.h"

#include <charconv>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <vector>

#include "base/Text.h"
#include "skin/format/Draw.h"
#include "skin/format/SkinFile.h"

namespace skin {
namespace {

struct SourceError {
    std::string message;
};

[[noreturn]] void Bad(std::string message) {
    throw SourceError{std::move(message)};
}

// Splits a line into words; a word in double quotes may hold blanks.
std::vector<std::string> Words(std::string_view line) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
            ++i;
        } else if (line[i] == '"') {
            // A quote counts only at the start of a word, and the closing one ends the word even
            // without a blank after it. An empty pair gives an empty word.
            size_t end = line.find('"', i + 1);
            if (end == std::string_view::npos) Bad("a quote is not closed");
            words.emplace_back(line.substr(i + 1, end - i - 1));
            i = end + 1;
        } else {
            size_t end = line.find_first_of(" \t\r", i);
            if (end == std::string_view::npos) end = line.size();
            words.emplace_back(line.substr(i, end - i));
            i = end;
        }
    }
    // Only a # at the start of the first word makes a comment, so colours such as #FF8000 can
    // stand later in a line.
    if (!words.empty() && words[0].starts_with('#')) words.clear();
    return words;
}

int Number(std::string_view word) {
    int value = 0;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    // from_chars stops at the first character that does not fit and would take "12px" as 12; the
    // test of `end` refuses that.
    if (ec != std::errc() || end != word.data() + word.size())
        Bad(text::Format("\"%s\" is not a number", {word}));
    return value;
}

Colour ColourOf(std::string_view word) {
    unsigned value = 0;
    // Reaching the seventh character proves that all six digits were hexadecimal, and six digits
    // cannot overflow, so the error code is not needed.
    if (word.size() != 7 || word[0] != '#' ||
        std::from_chars(word.data() + 1, word.data() + 7, value, 16).ptr != word.data() + 7)
        Bad(text::Format("\"%s\" is not a colour #RRGGBB", {word}));
    // For #FF8000 the shifts and the casts to 8 bits give 255, 128 and 0.
    return {uint8_t(value >> 16), uint8_t(value >> 8), uint8_t(value)};
}

// `count` includes the keyword itself. Callers run this before they use w[1] and beyond, which
// keeps those accesses in range.
void Expect(const std::vector<std::string>& w, size_t count) {
    if (w.size() != count) Bad(text::Format("\"%s\" wants other arguments", {w[0]}));
}

Rect RectAt(const std::vector<std::string>& w, size_t first) {
    return {Number(w[first]), Number(w[first + 1]), Number(w[first + 2]), Number(w[first + 3])};
}

template <typename T>
int IndexOf(const std::vector<T>& items, std::string_view name, std::string_view kind) {
    // The first match wins, as in the skin's own lookups, so a later entry of the same name cannot
    // be referred to.
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].name == name) return int(i);
    Bad(text::Format("there is no %s \"%s\" above", {kind, name}));
}

class Parser {
public:
    void Line(std::string_view line) {
        // Comes before Words because glyph rows are not words: a row may start with #, which marks
        // a pixel here and would make the line a comment there.
        if (glyph_) return GlyphRow(line);
        std::vector<std::string> w = Words(line);
        if (w.empty()) return;
        if (picture_) return PictureOp(w);
        if (piece_) return PieceOp(w);
        if (w[0] == "colour") {
            Expect(w, 3);
            skin_.colours.push_back({w[1], ColourOf(w[2])});
        } else if (w[0] == "metric") {
            Expect(w, 3);
            skin_.metrics.push_back({w[1], Number(w[2])});
        } else if (w[0] == "font") {
            Expect(w, 6);
            skin_.fonts.push_back({w[1], w[2], Number(w[3]), Number(w[4]), Number(w[5])});
        } else if (w[0] == "picture") {
            Expect(w, 4);
            int width = Number(w[2]), height = Number(w[3]);
            if (width < 1 || height < 1 || width > kMaxPictureSide || height > kMaxPictureSide)
                Bad("a picture is 1 to 4096 pixels each way");
            picture_ = true;
            skin_.pictures.push_back(MakePicture(w[1], width, height));
        } else if (w[0] == "piece") {
            StartPiece(w);
        } else {
            Bad(text::Format("\"%s\" is not known here", {w[0]}));
        }
    }

    Skin Finish() {
        if (picture_ || piece_ || glyph_) Bad("the last block has no \"end\"");
        return std::move(skin_);
    }

private:
    // The open picture is the last one, because no other can be added before its "end".
    Surface Target() { return Surface::Of(skin_.pictures.back()); }

    void PictureOp(const std::vector<std::string>& w) {
        const std::string& op = w[0];
        if (op == "end") {
            Expect(w, 1);
            picture_ = false;
        } else if (op == "fill" || op == "outline") {
            Expect(w, 6);
            (op == "fill" ? Fill : Outline)(Target(), RectAt(w, 1), ColourOf(w[5]));
        } else if (op == "vgradient" || op == "hgradient") {
            Expect(w, 7);
            (op == "vgradient" ? VerticalGradient : HorizontalGradient)(
                Target(), RectAt(w, 1), ColourOf(w[5]), ColourOf(w[6]));
        } else if (op == "plot") {
            Expect(w, 4);
            Plot(Target(), Number(w[1]), Number(w[2]), ColourOf(w[3]));
        } else if (op == "glyph") {
            if (w.size() < 5) Bad("\"glyph\" wants X Y STEP and colours");
            glyph_ = Glyph{Number(w[1]), Number(w[2]), Number(w[3]), {}, 0};
            for (size_t i = 4; i < w.size(); ++i) glyph_->colours.push_back(ColourOf(w[i]));
        } else {
            Bad(text::Format("\"%s\" is not a picture operation", {op}));
        }
    }

    void GlyphRow(std::string_view line) {
        std::string row = text::Trim(line);
        if (row == "end") {
            glyph_.reset();
            return;
        }
        // Each colour paints its own copy of the row, `step` pixels further right: with x 10 and
        // step 8, the third copy starts at 26.
        for (size_t c = 0; c < glyph_->colours.size(); ++c)
            for (size_t x = 0; x < row.size(); ++x)
                if (row[x] == '#' || row[x] == 'X')
                    Plot(Target(), glyph_->x + int(c) * glyph_->step + int(x),
                         glyph_->y + glyph_->row, glyph_->colours[c]);
        // An empty line counts as a row too and leaves a gap in the glyph.
        ++glyph_->row;
    }

    void StartPiece(const std::vector<std::string>& w) {
        if (w.size() < 2) Bad("a piece needs a name");
        Piece p;
        p.name = w[1];
        for (size_t i = 2; i < w.size(); ++i) {
            // Splits at the first =, so the value may hold more of them. A value with blanks needs
            // quotes around the whole setting, as in "font=Main Text".
            size_t eq = w[i].find('=');
            if (eq == std::string::npos) Bad(text::Format("\"%s\" is not KEY=VALUE", {w[i]}));
            std::string key = w[i].substr(0, eq), value = w[i].substr(eq + 1);
            if (key == "picture") {
                p.picture = IndexOf(skin_.pictures, value, "picture");
            } else if (key == "font") {
                p.font = IndexOf(skin_.fonts, value, "font");
            } else if (key == "text") {
                p.text = ColourOf(value);
            } else if (key == "margins") {
                int m[4], n = 0;
                for (size_t from = 0; n < int(std::size(m)); ++n) {
                    size_t comma = value.find(',', from);
                    // After the last comma the count is huge, and substr then takes the rest of
                    // the value.
                    m[n] = Number(std::string_view(value).substr(from, comma - from));
                    if (comma == std::string::npos) break;
                    from = comma + 1;
                }
                // n counts the commas passed: four numbers leave the loop at 3, three numbers at
                // 2, and a comma after the fourth lets it run to 4.
                if (n != int(std::size(m)) - 1) Bad("margins are L,T,R,B");
                p.margins = {m[0], m[1], m[2], m[3]};
            } else {
                Bad(text::Format("\"%s\" is not a piece setting", {key}));
            }
        }
        skin_.pieces.push_back(std::move(p));
        piece_ = true;
    }

    void PieceOp(const std::vector<std::string>& w) {
        if (w[0] == "end") {
            Expect(w, 1);
            piece_ = false;
        } else if (w[0] == "state") {
            Expect(w, 6);
            // The rectangle is not compared with the picture here; ReadSkin does that when the
            // builder reads its file back.
            skin_.pieces.back().states.push_back({w[1], RectAt(w, 2)});
        } else {
            Bad(text::Format("\"%s\" is not a piece line", {w[0]}));
        }
    }

    // `row` is the number of rows read so far, and so the next row's distance below y.
    struct Glyph {
        int x, y, step;
        std::vector<Colour> colours;
        int row;
    };
    Skin skin_;
    // picture_ and piece_ are never both true, as Line opens a block only when neither is. glyph_
    // is set only while picture_ is true.
    bool picture_ = false;
    bool piece_ = false;
    std::optional<Glyph> glyph_;
};

}  // namespace

Skin ParseSkinSource(std::string_view source) {
    Parser parser;
    int number = 0;
    try {
        // With <=, the text after a final newline still counts as one empty line; `from` then
        // becomes size + 1 and ends the loop.
        for (size_t from = 0; from <= source.size();) {
            size_t end = source.find('\n', from);
            if (end == std::string_view::npos) end = source.size();
            ++number;
            parser.Line(source.substr(from, end - from));
            from = end + 1;
        }
        // Stays inside the try so that an unclosed block is reported with the last line's number.
        return parser.Finish();
    } catch (const SourceError& e) {
        throw ESkinError(text::Format("line %s: %s", {std::to_string(number), e.message}));
    }
}

}  // namespace skin
