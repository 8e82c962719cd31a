// The structures the Wine bridge hands unchanged from the PE side (MinGW)
// to the native client (gcc) must have one layout in both builds: the
// Firebird client's, where ISC_SHORT is 16 bits, ISC_LONG 32 bits and
// ISC_STATUS pointer-sized. Checked at compile time in every build.
#include <cstddef>

#include "driver/isc/isc_api.h"

namespace {

constexpr bool k64 = sizeof(void*) == 8;

static_assert(sizeof(isc::Status) == sizeof(void*));
static_assert(sizeof(isc::Handle) == 4, "32-bit handles on both 64-bit ABIs, pointers on i386");

static_assert(offsetof(isc::XSQLVAR, sqllen) == 6);
static_assert(offsetof(isc::XSQLVAR, sqldata) == 8);
static_assert(offsetof(isc::XSQLVAR, sqlind) == (k64 ? 16 : 12));
static_assert(offsetof(isc::XSQLVAR, sqlname_length) == (k64 ? 24 : 16));
static_assert(offsetof(isc::XSQLVAR, aliasname) == (k64 ? 128 : 120));
static_assert(sizeof(isc::XSQLVAR) == (k64 ? 160 : 152));

static_assert(offsetof(isc::XSQLDA, sqldabc) == 12);
static_assert(offsetof(isc::XSQLDA, sqln) == 16);
static_assert(offsetof(isc::XSQLDA, sqld) == 18);
static_assert(offsetof(isc::XSQLDA, sqlvar) == (k64 ? 24 : 20));
static_assert(isc::XsqldaLength(3) == (k64 ? 24 + 3 * 160 : 20 + 3 * 152));

}  // namespace
