// An XSQLDA with room for any number of entries, and the data buffers of
// the columns it describes.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "driver/isc/Xsqlda.h"

namespace dbx {

class Sqlda {
public:
    explicit Sqlda(int entries = 1) { Resize(entries); }

    // Room for `entries` entries; clears the descriptions.
    void Resize(int entries);
    isc::XSQLDA* Get() { return sqlda_.Get(); }
    const isc::XSQLDA* Get() const { return sqlda_.Get(); }
    isc::XSQLVAR& Var(int index) { return Get()->sqlvar[index]; }
    const isc::XSQLVAR& Var(int index) const { return Get()->sqlvar[index]; }
    int Allocated() const { return Get()->sqln; }
    int Used() const { return Get()->sqld; }

    // Points every described entry at a buffer of its own, sized for its
    // type (strings: sqllen + 2), with a null indicator.
    void AllocateBuffers();

private:
    isc::Xsqlda sqlda_;
    std::vector<std::unique_ptr<int64_t[]>> buffers_;
    std::vector<int16_t> indicators_;
};

}  // namespace dbx
