/*
 * Finds a skin's parts by name with linear scans that compare names exactly and return the first
 * match. Results are pointers into the skin's own vectors, so they last only as long as the skin
 * and until the vector is changed in a way that moves its items. A miss gives nullptr, a piece's
 * first state or the caller's fallback, depending on the lookup.
 */
#include "skin/format/Skin.h"

namespace skin {
namespace {

template <typename T>
const T* FindByName(const std::vector<T>& items, std::string_view name) {
    for (const T& item : items)
        if (item.name == name) return &item;
    return nullptr;
}

}  // namespace

const State* Piece::FindState(std::string_view state) const {
    if (const State* found = FindByName(states, state)) return found;
    return states.empty() ? nullptr : &states.front();
}

const State* Piece::FindState(std::string_view state, int width, int height) const {
    for (const State& s : states)
        if (s.name == state && s.source.width == width && s.source.height == height) return &s;
    return FindState(state);
}

const Piece* Skin::FindPiece(std::string_view name) const {
    return FindByName(pieces, name);
}
const Font* Skin::FindFont(std::string_view name) const {
    return FindByName(fonts, name);
}

const Font* Skin::PieceFont(const Piece& piece) const {
    // A negative index means none; at() throws std::out_of_range for one past the end.
    return piece.font < 0 ? nullptr : &fonts.at(size_t(piece.font));
}

const Picture* Skin::PiecePicture(const Piece& piece) const {
    return piece.picture < 0 ? nullptr : &pictures.at(size_t(piece.picture));
}

Colour Skin::ColourOr(std::string_view name, Colour fallback) const {
    const NamedColour* found = FindByName(colours, name);
    return found ? found->value : fallback;
}

int Skin::MetricOr(std::string_view name, int fallback) const {
    const Metric* found = FindByName(metrics, name);
    return found ? found->value : fallback;
}

}  // namespace skin
