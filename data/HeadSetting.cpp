/*
 * Builds the path of Velmora.ini in a given folder and reads the head code from it.
 */
#include "data/HeadSetting.h"

#include "os/ModulePath.h"
#include "os/ProfileString.h"

namespace data {

std::string SettingsPath(const std::string& folder) {
    return os::JoinPath(folder, "Velmora.ini");
}

std::string ReadHeadCode(const std::string& folder) {
    return os::ReadProfileString(SettingsPath(folder), "Head", "Prod_id");
}

}  // namespace data
