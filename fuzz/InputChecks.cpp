#include "fuzz/InputChecks.h"

#include <cstdlib>
#include <string>
#include <string_view>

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
        Require(exists || lines.Count() == 0);
        for (std::string_view name : {std::string_view("Database"),
                                      std::string_view("LibraryName"), own}) {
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
    const std::vector<uint8_t> written = skin::WriteSkin(read);
    Require(skin::ReadSkin(written) == read);
}

}  // namespace fuzzcheck
