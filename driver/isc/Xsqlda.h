// The memory of an XSQLDA with room for a given number of entries, zeroed,
// with its version and room set. Move-only; the client library reads and
// writes it in place.
#pragma once

#include <cstdint>
#include <memory>

#include "driver/isc/isc_api.h"

namespace isc {

class Xsqlda {
public:
    explicit Xsqlda(int entries = 1)
        : storage_(std::make_unique<int64_t[]>((XsqldaLength(entries) + 7) / 8)) {
        Get()->version = kSqldaVersion1;
        Get()->sqln = static_cast<int16_t>(entries);
    }

    XSQLDA* Get() { return reinterpret_cast<XSQLDA*>(storage_.get()); }
    const XSQLDA* Get() const { return reinterpret_cast<const XSQLDA*>(storage_.get()); }

private:
    std::unique_ptr<int64_t[]> storage_;  // int64_t: aligned for every member
};

}  // namespace isc
