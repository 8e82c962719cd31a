// The stored-skin file (".skn"): a small binary container of our own.
//
//   offset  size  field
//   0       4     magic "VSKN"
//   4       2     version (1), little-endian
//   6       2     reserved, 0
//   8       4     payload length after decompression
//   12      4     length of the compressed payload that follows
//   16      n     the payload as one zlib stream; nothing may follow it
//
// The payload (little-endian, texts as a 16-bit length and UTF-8 bytes):
// five counted sections - pictures (name, width, height, bits 24 or 32,
// rows top first without padding, BGR or BGRA), fonts (name, face, height,
// weight, charset), colours (name, R, G, B), metrics (name, value) and
// pieces (name, picture index or -1, font index or -1, text colour, four
// margins, states: name and source rectangle x, y, width, height).
//
// ReadSkin checks every field and throws ESkinError with a message that says
// what is wrong; it never reads outside its input and never returns a skin
// with an index or rectangle out of range.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "base/Exception.h"
#include "skin/format/Skin.h"

namespace skin {

class ESkinError : public Exception {
public:
    using Exception::Exception;
};

inline constexpr uint16_t kFileVersion = 1;
inline constexpr size_t kHeaderSize = 16;
// Bounds that no sane skin reaches; they keep a damaged file from asking
// for absurd amounts of memory.
inline constexpr uint32_t kMaxPayload = 64u << 20;
inline constexpr int kMaxPictureSide = 4096;

Skin ReadSkin(std::span<const uint8_t> file);

// Pictures whose pixels are all opaque are stored with 24 bits.
std::vector<uint8_t> WriteSkin(const Skin& skin);

}  // namespace skin
