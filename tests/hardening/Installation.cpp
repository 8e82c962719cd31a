/*
 * Turns a test database into connection and driver file texts, writes both through one helper that
 * throws on failure, and separately seeds the database with predictable heads and lines.
 */
#include "tests/hardening/Installation.h"

#include <fstream>
#include <stdexcept>

#include "tests/support/ConnectionFileText.h"

namespace velmora::test {

std::string ConnectionsIni(const FbTestDatabase& db, const std::string& extra) {
    // `extra` goes right after the section line, so its entries win.
    const std::string section = "[Orvalis]\n";
    std::string text = ConnectionsFileText(db, "Interbase TransIsolation=ReadCommited\n");
    // Only the length of the section line is used: the text must begin with exactly those 10
    // characters, or the insertion lands inside another entry.
    return text.insert(section.size(), extra);
}

std::string DriversIni(const std::string& vendorLib) {
    return "[Installed Drivers]\nInterbase=1\n\n" +
           DriversFileText(VELMORA_DRIVER_LIBRARY, vendorLib);
}

// Binary mode keeps the caller's line endings and Big5 bytes unchanged; the flush check also
// catches a failed open.
void WriteTextFile(const std::string& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
    if (!out.flush()) throw std::runtime_error("cannot write " + path);
}

void WriteConnectionFiles(const std::string& folder, const FbTestDatabase& db,
                          const std::string& extra, const std::string& vendorLib) {
    WriteTextFile(folder + "dbxconnections.ini", ConnectionsIni(db, extra));
    WriteTextFile(folder + "dbxdrivers.ini", DriversIni(vendorLib));
}

// With a count of 3 the loop adds 0000001 to 0000003, named "head 0" to "head 2".
void FillHeads(FbTestDatabase& db, int count, int lines) {
    db.Execute(
        "execute block as declare i integer = 0; begin "
        "while (i < " +
        std::to_string(count) +
        ") do begin "
        "insert into VELMORA_M (HEAD_NO, HEAD_NAME) values "
        "(lpad(cast(:i + 1 as varchar(10)), 7, '0'), 'head ' || :i); "
        "i = i + 1; end end");
    for (int i = 0; i < lines; ++i)
        db.AddLine("0000001", std::to_string(i + 1), "line " + std::to_string(i + 1));
}

}  // namespace velmora::test
