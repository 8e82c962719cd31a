/*
 * Turns INI text into named sections, each with a list of lines, and answers lookups from them.
 * Load reads a file and hands its bytes to Parse, which builds the whole object; after that the
 * sections are only read. Lookups by section name go through Find, and an unknown section gives an
 * empty result, so SectionExists is what tells it from a section without entries.
 */
#include "db/DbxIniFile.h"

#include "base/Text.h"
#include "os/File.h"

namespace db {
namespace {

// Splits at CR LF, LF or a lone CR.
std::vector<std::string_view> SplitLines(std::string_view content) {
    // The lines are views into `content`, not copies, so they are valid only while its bytes are.
    std::vector<std::string_view> lines;
    size_t start = 0;
    for (size_t i = 0; i < content.size(); ++i) {
        if (content[i] != '\r' && content[i] != '\n') continue;
        lines.push_back(content.substr(start, i - start));
        // Steps over the LF of a CR LF pair, so "a\r\nb" gives "a" and "b" without an empty line
        // between them.
        if (content[i] == '\r' && i + 1 < content.size() && content[i + 1] == '\n') ++i;
        start = i + 1;
    }
    // The last line may lack a line break; text that ends with one yields no extra empty line.
    if (start < content.size()) lines.push_back(content.substr(start));
    return lines;
}

}  // namespace

TDbxIniFile TDbxIniFile::Parse(std::string_view content) {
    constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
    if (content.substr(0, kUtf8Bom.size()) == kUtf8Bom) content.remove_prefix(kUtf8Bom.size());

    TDbxIniFile file;
    Section* current = nullptr;
    for (std::string_view raw : SplitLines(content)) {
        std::string line = text::Trim(raw);
        if (line.empty() || line.front() == ';') continue;
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            file.sections_.push_back(
                {text::Trim(std::string_view(line).substr(1, line.size() - 2)), {}});
            // Taken afresh after each push_back, which may move the sections and leave an older
            // pointer dangling.
            current = &file.sections_.back();
            continue;
        }
        if (!current) continue;
        // Only the first "=" splits the line: "a = b=c" is stored as "a=b=c", with "b=c" as its
        // value part.
        size_t eq = line.find('=');
        if (eq == std::string::npos)
            current->lines.Add(line);
        else
            current->lines.Add(text::Trim(std::string_view(line).substr(0, eq)) + "=" +
                               text::Trim(std::string_view(line).substr(eq + 1)));
    }
    return file;
}

TDbxIniFile TDbxIniFile::Load(const std::string& path) {
    auto content = os::ReadWholeFile(path);
    return content ? Parse(*content) : TDbxIniFile();
}

const TDbxIniFile::Section* TDbxIniFile::Find(std::string_view section) const {
    for (const Section& s : sections_)
        if (text::SameText(s.name, section)) return &s;
    return nullptr;
}

bool TDbxIniFile::SectionExists(std::string_view section) const {
    return Find(section) != nullptr;
}

std::vector<std::string> TDbxIniFile::Sections() const {
    std::vector<std::string> names;
    for (const Section& s : sections_) names.push_back(s.name);
    return names;
}

TStringList TDbxIniFile::ReadSectionValues(std::string_view section) const {
    const Section* s = Find(section);
    return s ? s->lines : TStringList();
}

std::string TDbxIniFile::ReadString(std::string_view section, std::string_view name) const {
    const Section* s = Find(section);
    return s ? s->lines.Values(name) : std::string();
}

}  // namespace db
