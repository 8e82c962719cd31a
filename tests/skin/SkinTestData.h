// Small skins and raw files for the format tests.
#pragma once

#include <zlib.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "skin/format/Draw.h"
#include "skin/format/Skin.h"

namespace velmora::test {

// A skin with one opaque (24-bit) and one transparent (32-bit) picture.
inline skin::Skin SmallSkin() {
    skin::Skin s;
    s.pictures.push_back(skin::MakePicture("solid", 6, 4));
    skin::Fill(skin::Surface::Of(s.pictures[0]), {0, 0, 6, 4}, {10, 20, 30});
    s.pictures.push_back(skin::MakePicture("glyph", 3, 3));
    // A single pixel is plotted; the other eight stay as MakePicture left them.
    skin::Plot(skin::Surface::Of(s.pictures[1]), 1, 1, {255, 255, 255});
    s.fonts.push_back({"caption", "Tahoma", -12, 700, 136});
    s.colours.push_back({"face", {236, 239, 243}});
    s.metrics.push_back({"caption.height", 30});
    // The two state rectangles are 3 by 4 and lie side by side, together spanning 6 by 4, the size
    // of "solid".
    s.pieces.push_back({"panel",
                        0,
                        0,
                        {1, 2, 3},
                        {1, 1, 1, 1},
                        {{"normal", {0, 0, 3, 4}}, {"hot", {3, 0, 3, 4}}}});
    s.pieces.push_back({"stdlabel", -1, 0, {4, 5, 6}, {}, {}});
    return s;
}

// A file of the given header fields around `payload` compressed with zlib.
inline std::vector<uint8_t> Pack(const std::vector<uint8_t>& payload, uint32_t stated_size) {
    // compressBound gives the worst-case length, so compress has room even for data that does not
    // shrink. It then overwrites `size` with the length really used, and the buffer is cut to
    // that.
    uLongf size = compressBound(uLong(payload.size()));
    std::vector<uint8_t> z(size);
    compress(z.data(), &size, payload.data(), uLong(payload.size()));
    z.resize(size);
    std::vector<uint8_t> file = {'V', 'S', 'K', 'N', 1, 0, 0, 0};
    // Both sizes are written low byte first whatever the host's byte order: 300 becomes 2C 01 00
    // 00. `stated_size` is not checked against the payload, so a test can build a header that
    // disagrees with its data.
    for (uint32_t v : {stated_size, uint32_t(z.size())})
        for (int i = 0; i < 4; ++i) file.push_back(uint8_t(v >> (8 * i)));
    file.insert(file.end(), z.begin(), z.end());
    return file;
}

inline std::vector<uint8_t> Pack(const std::vector<uint8_t>& payload) {
    return Pack(payload, uint32_t(payload.size()));
}

inline std::string ReadFile(const char* path) {
    // Binary mode keeps line ends unconverted on Windows. A file that cannot be opened gives an
    // empty string, not an error.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace velmora::test
