#include "driver/Sqlda.h"

#include <cstring>

namespace dbx {

void Sqlda::Resize(int entries) {
    const auto bytes = static_cast<size_t>(isc::XsqldaLength(entries));
    storage_ = std::make_unique<int64_t[]>((bytes + 7) / 8);
    std::memset(storage_.get(), 0, bytes);
    Get()->version = isc::kSqldaVersion1;
    Get()->sqln = static_cast<int16_t>(entries);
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
        buffers_.push_back(std::make_unique<int64_t[]>((size + 7) / 8));
        var.sqldata = reinterpret_cast<char*>(buffers_.back().get());
        var.sqlind = &indicators_[static_cast<size_t>(i)];
    }
}

}  // namespace dbx
