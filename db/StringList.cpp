/*
 * Looks up and edits name=value lines by splitting each at its first "=" on demand; nothing parsed
 * is stored. Values and SetValue both find their line through IndexOfName, a linear search, so
 * they agree on which duplicate counts.
 */
#include "db/StringList.h"

#include "base/Text.h"

namespace db {

std::string TStringList::Names(int index) const {
    const std::string& line = Strings(index);
    size_t eq = line.find('=');
    return eq == std::string::npos ? std::string() : line.substr(0, eq);
}

std::string TStringList::ValueFromIndex(int index) const {
    const std::string& line = Strings(index);
    size_t eq = line.find('=');
    // Later "=" signs belong to the value: "a=b=c" gives "b=c".
    return eq == std::string::npos ? std::string() : line.substr(eq + 1);
}

int TStringList::IndexOfName(std::string_view name) const {
    for (int i = 0; i < Count(); ++i) {
        const std::string& line = lines_[i];
        size_t eq = line.find('=');
        // Without the npos test, substr would take a line lacking "=" whole and match it as a
        // name.
        if (eq != std::string::npos && text::SameText(std::string_view(line).substr(0, eq), name))
            return i;
    }
    return -1;
}

std::string TStringList::Values(std::string_view name) const {
    int index = IndexOfName(name);
    // A missing name and a line "name=" both give empty text; IndexOfName tells them apart.
    return index < 0 ? std::string() : ValueFromIndex(index);
}

void TStringList::SetValue(std::string_view name, std::string_view value) {
    std::string line = std::string(name) + "=" + std::string(value);
    int index = IndexOfName(name);
    // A replaced line keeps its position but takes the caller's spelling of the name; later
    // duplicates stay.
    if (index < 0)
        lines_.push_back(std::move(line));
    else
        lines_[index] = std::move(line);
}

}  // namespace db
