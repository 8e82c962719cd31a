/*
 * Sizes the descriptor that receives column or parameter descriptions and gives described entries
 * their storage; the describe call belongs between Resize and AllocateBuffers.
 */
#include "driver/Sqlda.h"

namespace dbx {

void Sqlda::Resize(int entries) {
    sqlda_ = isc::Xsqlda(entries);
    buffers_.clear();
    indicators_.clear();
}

void Sqlda::AllocateBuffers() {
    const int count = Used();
    buffers_.clear();
    indicators_.assign(static_cast<size_t>(count), 0);
    for (int i = 0; i < count; ++i) {
        isc::XSQLVAR& var = Var(i);
        const int type = var.sqltype & ~1;
        size_t size = static_cast<size_t>(var.sqllen);
        if (type == isc::SQL_TEXT || type == isc::SQL_VARYING) size += 2;
        if (size < 8) size = 8;
        // Whole int64_t units keep the data 8-byte aligned: an SQL_VARYING of 10 needs 12 bytes
        // and gets two units.
        buffers_.push_back(std::make_unique<int64_t[]>((size + 7) / 8));
        var.sqldata = reinterpret_cast<char*>(buffers_.back().get());
        var.sqlind = &indicators_[static_cast<size_t>(i)];
    }
}

}  // namespace dbx
