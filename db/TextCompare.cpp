/*
 * Compares two byte strings whole or by prefix, folding copies of both first when letter case is
 * to be ignored.
 */
#include "db/TextCompare.h"

#include "os/CodePage.h"

namespace db {
namespace {

std::string FoldCase(std::string_view text) {
    std::string out(text);
    for (size_t i = 0; i < out.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(out[i]);
        if (os::IsLeadByte(c)) {
            // A trail byte can have the value of an ASCII capital; folding it would turn the pair
            // into another character.
            ++i;  // keep the trail byte as it is
        } else if (c >= 'A' && c <= 'Z') {
            out[i] = static_cast<char>(c - 'A' + 'a');
        }
    }
    return out;
}

}  // namespace

bool TextMatches(std::string_view have, std::string_view want, bool caseInsensitive, bool partial) {
    // substr stops at the end of `have`, so a shorter text simply compares unequal; an empty
    // `want` matches any text when partial.
    if (!caseInsensitive) return partial ? have.substr(0, want.size()) == want : have == want;
    std::string h = FoldCase(have), w = FoldCase(want);
    return partial ? std::string_view(h).substr(0, w.size()) == w : h == w;
}

}  // namespace db
