// A skin in memory: pictures, fonts, colours, metrics and the named pieces
// that controls ask for ("panel", "button", "form", "close", "menuitem", ...).
//
// A piece is a part of one picture, drawn stretched by its 9-slice margins,
// with one source rectangle per state ("normal", "hot", "down", "disabled",
// "inactive"): the first of a name at the design's size, any others of that
// name drawn at other sizes. Everything here is plain data; the reader
// guarantees that every index and rectangle of a skin it returns is valid.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace skin {

struct Colour {
    uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Colour&) const = default;
};

// Pixels are always held as 32-bit BGRA, top row first; a 24-bit picture
// of the file gets an opaque alpha.
struct Picture {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> bgra;  // width * height * 4 bytes
    bool operator==(const Picture&) const = default;
};

struct Font {
    std::string name;
    std::string face;  // UTF-8
    int height = 0;    // pixels, negative for the character height as in LOGFONT
    int weight = 400;
    int charset = 0;
    bool operator==(const Font&) const = default;
};

struct Rect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const Rect&) const = default;
};

struct Margins {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const Margins&) const = default;
};

struct State {
    std::string name;
    Rect source;
    bool operator==(const State&) const = default;
};

struct Piece {
    std::string name;
    int picture = -1;  // index into Skin::pictures, -1 for none
    int font = -1;     // index into Skin::fonts, -1 for none
    Colour text;
    Margins margins;
    std::vector<State> states;

    // The state of that name, else the first state; nullptr without states.
    const State* FindState(std::string_view state) const;
    // A state may be drawn at other sizes too, as further states of the
    // same name: the one of that name whose source is exactly width x
    // height, else FindState(state) (to be scaled).
    const State* FindState(std::string_view state, int width, int height) const;
    bool operator==(const Piece&) const = default;
};

struct NamedColour {
    std::string name;
    Colour value;
    bool operator==(const NamedColour&) const = default;
};

struct Metric {
    std::string name;
    int value = 0;
    bool operator==(const Metric&) const = default;
};

struct Skin {
    std::vector<Picture> pictures;
    std::vector<Font> fonts;
    std::vector<NamedColour> colours;
    std::vector<Metric> metrics;
    std::vector<Piece> pieces;

    const Piece* FindPiece(std::string_view name) const;
    const Font* FindFont(std::string_view name) const;
    const Font* PieceFont(const Piece& piece) const;
    const Picture* PiecePicture(const Piece& piece) const;
    Colour ColourOr(std::string_view name, Colour fallback) const;
    int MetricOr(std::string_view name, int fallback) const;
    bool operator==(const Skin&) const = default;
};

}  // namespace skin
