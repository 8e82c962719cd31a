// Text comparison for locating rows, aware of double-byte characters: case
// folding touches single-byte ASCII letters only, never the second byte of a
// double-byte character.
#pragma once

#include <string>
#include <string_view>

namespace db {

// `have` equals `want` (or begins with it, when `partial`), ASCII letters in
// any case when `caseInsensitive`.
bool TextMatches(std::string_view have, std::string_view want, bool caseInsensitive, bool partial);

}  // namespace db
