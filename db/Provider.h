// What a client dataset asks of its provider: the rows of a fetch, and the
// writing of its pending changes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "db/DataPacket.h"

namespace db {

class TCustomProvider {
public:
    virtual ~TCustomProvider() = default;

    // Every row of the query. A non-empty `commandText` (with its '?'
    // parameters) replaces the query's own select text.
    virtual TDataPacket GetRecords(const std::string& commandText, const TParamValues& params) = 0;

    // Writes `changes` in order, in one transaction. Up to `maxErrors`
    // failing changes are tolerated (-1: any number); past that the
    // transaction is rolled back and the result says which change failed.
    // A failure outside any one change (the transaction itself) is thrown.
    virtual TApplyResult ApplyUpdates(const std::vector<TColumnDesc>& columns,
                                      const std::vector<TPendingChange>& changes,
                                      int maxErrors) = 0;

    // How many stored rows of the table hold exactly `values`, read from
    // the database now. Identical rows count one each.
    virtual int64_t CountRows(const std::vector<TColumnDesc>& columns,
                              const TRowValues& values) = 0;
};

}  // namespace db
