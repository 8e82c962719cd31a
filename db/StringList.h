// An ordered list of text lines, most of them name=value pairs, as the
// connection's parameters are kept. Names are matched without regard to
// letter case; the first matching line wins. A line without "=" has no name.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace db {

class TStringList {
public:
    TStringList() = default;
    TStringList(std::initializer_list<std::string> lines) : lines_(lines) {}

    int Count() const { return static_cast<int>(lines_.size()); }
    const std::string& Strings(int index) const { return lines_.at(index); }
    void Add(std::string line) { lines_.push_back(std::move(line)); }
    void Clear() { lines_.clear(); }

    // The part before the first "=" (empty for a line without one) and after it.
    std::string Names(int index) const;
    std::string ValueFromIndex(int index) const;

    // Index of the first line whose name is `name` in any letter case, or -1.
    int IndexOfName(std::string_view name) const;
    // The value of the first line named `name`; empty when there is none.
    std::string Values(std::string_view name) const;
    // Replaces the first line named `name`, or appends one.
    void SetValue(std::string_view name, std::string_view value);

    auto begin() const { return lines_.begin(); }
    auto end() const { return lines_.end(); }
    bool operator==(const TStringList&) const = default;

private:
    std::vector<std::string> lines_;
};

}  // namespace db
