// The settings of SQLConnection1 as the dialog defines them: known by the
// connection name "Orvalis" alone, its parameters read from the
// installation's connection files at every connect, no login prompt.
#pragma once

#include "db/SQLConnection.h"

namespace data {

void ApplyConnectionSettings(db::TSQLConnection& connection);

}  // namespace data
