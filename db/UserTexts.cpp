/*
 * Supplies fixed user messages, converted from UTF-8 to the ANSI code page on each call.
 */
#include "db/UserTexts.h"

#include "os/CodePage.h"

namespace db::texts {

std::string ConnectionLost() {
    return os::Utf8ToAnsi(
        "與資料庫的連線中斷了。輸入的內容仍然保留，資料庫恢復連線後再存一次，就會寫入");
}

std::string Cancelled() {
    return os::Utf8ToAnsi(
        "資料庫作業已經取消，這次沒有寫入任何資料。輸入的內容仍然保留，可以再存一次");
}

std::string OutcomeUnknown() {
    return os::Utf8ToAnsi(
        "與資料庫的連線在確認寫入時中斷，無法得知資料是否已經存入。不會重複寫入：資料庫恢復連線後，"
        "會先重新讀取資料庫來確認，再告訴您結果");
}

// Only the fixed part is converted; `detail` is appended byte for byte, so it must already be ANSI
// text.
std::string LockedByAnotherUser(std::string_view detail) {
    return os::Utf8ToAnsi(
               "另一位使用者正在修改這一行，暫時無法寫入。輸入的內容仍然保留，請稍後再存一次。\n"
               "資料庫的訊息：") +
           std::string(detail);
}

}  // namespace db::texts
