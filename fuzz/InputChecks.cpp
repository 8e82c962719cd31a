/*
 * Feeds arbitrary bytes to a reader and aborts when the result breaks a property. The ini check
 * queries one parsed file by fixed names and by one cut from the input. The skin checks share a
 * path: CheckStoredSkinPayload wraps its bytes as a file and hands it to CheckStoredSkin, which
 * reads, writes and reads again.
 */
#include "fuzz/InputChecks.h"

#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "db/DbxIniFile.h"
#include "skin/format/SkinFile.h"

namespace fuzzcheck {
namespace {

// A failed property: abort, so that the fuzzer saves the input and the
// replaying test fails.
void Require(bool holds) {
    if (!holds) std::abort();
}

}  // namespace

void CheckDbxIniFile(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const db::TDbxIniFile ini = db::TDbxIniFile::Parse(text);
    // The input's first bytes as a section and an entry name, besides the
    // names the connection asks for.
    const std::string_view own = text.substr(0, std::min<size_t>(text.size(), 8));
    for (std::string_view section : {std::string_view("Orvalis"), std::string_view("Interbase"),
                                     std::string_view("Installed Drivers"), own}) {
        const bool exists = ini.SectionExists(section);
        const db::TStringList lines = ini.ReadSectionValues(section);
        // A section may exist without lines, but lines without a section are a failure.
        Require(exists || lines.Count() == 0);
        for (std::string_view name :
             {std::string_view("Database"), std::string_view("LibraryName"), own}) {
            const std::string value = ini.ReadString(section, name);
            Require(value.size() <= size);
            Require(value.empty() || exists);
        }
    }
}

void CheckStoredSkin(const uint8_t* data, size_t size) {
    skin::Skin read;
    try {
        read = skin::ReadSkin({data, size});
    } catch (const skin::ESkinError&) {
        return;
    }
    // This runs outside the try, so an ESkinError on rereading an accepted skin escapes instead of
    // passing as a refusal.
    const std::vector<uint8_t> written = skin::WriteSkin(read);
    Require(skin::ReadSkin(written) == read);
}

void CheckStoredSkinPayload(const uint8_t* data, size_t size) {
    uLongf packed = compressBound(static_cast<uLong>(size));
    std::vector<uint8_t> file(skin::kHeaderSize + packed);
    if (compress2(file.data() + skin::kHeaderSize, &packed, data, static_cast<uLong>(size), 1) !=
        Z_OK)
        std::abort();
    // compress2 took packed as the room available and left the real stream length in it, so the
    // unused tail is cut off.
    file.resize(skin::kHeaderSize + packed);
    const uint32_t lengths[2] = {static_cast<uint32_t>(size), static_cast<uint32_t>(packed)};
    const uint8_t start[8] = {
        'V', 'S', 'K', 'N', skin::kFileVersion & 0xff, skin::kFileVersion >> 8, 0, 0};
    std::copy(start, start + 8, file.begin());
    // Both lengths go in little-endian, the unpacked one first: 300 becomes 2C 01 00 00 at bytes 8
    // to 11.
    for (int i = 0; i < 2; ++i)
        for (int b = 0; b < 4; ++b)
            file[8 + 4 * i + b] = static_cast<uint8_t>(lengths[i] >> (8 * b));
    CheckStoredSkin(file.data(), file.size());
}

}  // namespace fuzzcheck
