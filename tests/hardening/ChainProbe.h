// The head chain (data::HeadData) on a test database, as the dialog uses it,
// and what the user is shown of a write: the text the dialog would display
// ("" when the write reached the database) and its kind.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "data/HeadData.h"
#include "db/DatabaseError.h"
#include "tests/support/FbTestDatabase.h"

namespace velmora::test {

struct Shown {
    std::string text;
    db::TDatabaseErrorKind kind = db::TDatabaseErrorKind::Other;
};

class ChainProbe {
public:
    explicit ChainProbe(FbTestDatabase& db) : db_(db) {}

    // The chain on the database, open on the first head's lines, with the
    // connections file's `extra` lines.
    std::unique_ptr<data::HeadData> Open(const std::string& extra = "");
    // The chain on the database through `vendorLib`, not yet connected.
    std::unique_ptr<data::HeadData> Closed(const std::string& vendorLib);

    // Posts a new line "9" named `name`.
    static Shown PostLine(data::HeadData& data, const std::string& name);
    // Changes the name of line `lineNo` of the first head.
    static Shown EditLine(data::HeadData& data, const std::string& lineNo, const std::string& name);
    static Shown Outcome(const std::function<void()>& write);

    // Lines of VELMORA_S matching `where`, read by another attachment.
    int64_t Count(const std::string& where) const;

private:
    FbTestDatabase& db_;
    TestFolder folder_;
};

}  // namespace velmora::test
