// The connections and drivers files: INI texts read whole, by these rules
// (which are not those of the Windows profile functions):
//   - each line is trimmed; empty lines and lines beginning with ";" are
//     skipped;
//   - a line beginning with "[" and ending with "]" opens a section whose
//     name is the trimmed text between the brackets; lines before the first
//     section are ignored;
//   - name=value becomes an entry with both sides trimmed; a line without
//     "=" stays in its section as it is;
//   - section and entry names match in any letter case; when a section
//     appears twice, the first one is used;
//   - a file that does not exist reads as empty.
// The text is 8-bit bytes; a leading UTF-8 byte-order mark is skipped.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "db/StringList.h"

namespace db {

class TDbxIniFile {
public:
    static TDbxIniFile Parse(std::string_view content);
    static TDbxIniFile Load(const std::string& path);

    bool SectionExists(std::string_view section) const;
    // The names of the sections, in file order.
    std::vector<std::string> Sections() const;
    // Every line of the section in file order (entries as "name=value").
    TStringList ReadSectionValues(std::string_view section) const;
    // The first entry `name` of the section; empty when there is none.
    std::string ReadString(std::string_view section, std::string_view name) const;

private:
    struct Section {
        std::string name;
        TStringList lines;
    };
    const Section* Find(std::string_view section) const;

    std::vector<Section> sections_;
};

}  // namespace db
