// The query dataset: runs a select on a connection and reads its whole
// result at once, closing the cursor straight after. Read-only.
//
// Statements are prepared once per connection and re-executed: the select,
// and the write statements its provider asks for (Statement()). They are
// released when the connection closes.
#pragma once

#include <map>
#include <string>

#include "db/DataSet.h"
#include "db/SQLConnection.h"

namespace db {

class TSQLDataSet : public TDataSet, private TSQLConnectionClient {
public:
    explicit TSQLDataSet(std::string name);
    ~TSQLDataSet() override;

    TSQLConnection* SQLConnection() const { return connection_; }
    void SetSQLConnection(TSQLConnection* connection);

    // The select, with '?' parameters bound from Params in order.
    std::string CommandText;
    TParamValues Params;
    // The command's BLOB size option (no effect on text columns).
    int MaxBlobSize = -1;

    // Runs the select and returns every row with the column descriptions;
    // the dataset itself stays as it is. No default order is set here.
    TDataPacket Fetch();

    // `sql` prepared on the connection, kept for re-use until it closes.
    TSQLStatement& Statement(const std::string& sql);

    bool CanModify() const override { return false; }

protected:
    TDataPacket InternalFetch() override { return Fetch(); }

private:
    void ConnectChange(bool connected) override;
    TSQLConnection& Connection() const;

    TSQLConnection* connection_ = nullptr;
    std::map<std::string, TSQLStatement> statements_;
};

}  // namespace db
