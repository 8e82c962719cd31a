// Velmora.ini: which head the dialog edits. Read from the host executable's
// folder at every start-up (never from the module's), never written.
#pragma once

#ifdef _WIN32

#include <string>

namespace data {

// Velmora.ini in `folder`.
std::string SettingsPath(const std::string& folder);
// The head code that Velmora.ini in `folder` names (section "Head", key
// "Prod_id"), as the profile reader gives it; empty text when the file, the
// section or the key is missing.
std::string ReadHeadCode(const std::string& folder);

}  // namespace data

#endif
