// What the user is told, in the dialog's language, of the failures the
// database layer describes in words of its own: a connection gone, a call
// cancelled, a commit whose outcome is unknown, a line another user holds.
// Each says what the user can do; the database's own words, where they
// help, follow as detail. Written here in UTF-8, handed out in the ANSI
// code page like every text of the data.
#pragma once

#include <string>
#include <string_view>

namespace db::texts {

std::string ConnectionLost();
std::string Cancelled();
std::string OutcomeUnknown();
// `detail`: the database's own text of the refusal.
std::string LockedByAnotherUser(std::string_view detail);

}  // namespace db::texts
