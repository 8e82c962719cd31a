// A select done straight through the client API, as a plain program would
// do it: the first read prepares it inside the read's own transaction,
// later reads execute it again; every read fetches the whole result (which
// closes the cursor) and commits. The baseline's way to read rows.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "driver/isc/Handles.h"
#include "driver/isc/IscClient.h"
#include "driver/isc/Xsqlda.h"

namespace bench {

class BareSelect {
public:
    // One fetched row: the text of each column (nullopt: null).
    using Row = std::vector<std::optional<std::string_view>>;

    BareSelect(const isc::Client& client, std::string sql);

    // Reads every row, handing each to `onRow` (the views live until the
    // next row); returns the rows read. Throws std::runtime_error.
    int64_t Read(isc::Attachment& db, const std::optional<std::string>& param,
                 const std::function<void(const Row&)>& onRow);

private:
    void Check(const isc::Status* status) const;
    void Prepare(isc::Attachment& db, isc::Transaction& transaction);

    const isc::Client& client_;
    std::string sql_;
    isc::StatementHandle statement_;
    isc::Xsqlda columns_{4};
    std::vector<std::unique_ptr<char[]>> buffers_;
    std::vector<int16_t> nulls_;
};

// Attaches as `user` with `role`, SQL dialect 3, as the dialog's connection
// does. Throws std::runtime_error.
isc::Attachment BareAttach(const isc::Client& client, const std::string& database,
                           const std::string& user, const std::string& password,
                           const std::string& role);

}  // namespace bench
