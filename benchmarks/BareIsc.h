// The same work as the driver's, done straight through the client API: the
// reference the driver's figures are compared with.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "driver/isc/Handles.h"
#include "driver/isc/IscClient.h"

namespace bench {

class BareIsc {
public:
    explicit BareIsc(const isc::Client& client) : client_(client) {}

    // Throws std::runtime_error with the database's text.
    isc::Attachment Attach(const std::string& database, bool create = false,
                           const std::string& user = "SYSDBA", const std::string& password = "");
    void ExecuteImmediate(isc::Attachment& db, const std::string& sql);
    // One write transaction: start, run the prepared two-parameter insert,
    // commit.
    void InsertHead(isc::Attachment& db, isc::StatementHandle& insert, const std::string& no,
                    const std::string& name);
    // The same for a prepared insert of any number of text parameters.
    void InsertRow(isc::Attachment& db, isc::StatementHandle& insert,
                   const std::vector<std::string>& values);
    isc::StatementHandle Prepare(isc::Attachment& db, const std::string& sql);
    // Fetches every row of the select and touches each value; returns rows.
    int64_t FetchAll(isc::Attachment& db, const std::string& sql);
    void Drop(isc::Attachment& db);

private:
    isc::Transaction Start(isc::Attachment& db);
    void Check(const isc::Status* status) const;

    const isc::Client& client_;
};

}  // namespace bench
