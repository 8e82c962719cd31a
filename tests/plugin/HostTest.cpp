#include "tests/plugin/HostTest.h"

#include <algorithm>

namespace velmora::test {
namespace {

// A null column reads "<null>", so it cannot be mistaken for an empty text.
std::string Text(const Value& value) {
    return value ? *value : "<null>";
}

}  // namespace

HostWindow::HostWindow()
    : hwnd_(CreateWindowExW(0, L"STATIC", L"host window", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10,
                            200, 80, nullptr, nullptr, nullptr, nullptr)) {}

HostWindow::~HostWindow() {
    DestroyWindow(hwnd_);
}

VelmoraHostTest::VelmoraHostTest() = default;

VelmoraHostTest::VelmoraHostTest(const FbServerAddress& server) : db(server) {}

host::ShowDlgOutcome VelmoraHostTest::Run(std::vector<Step> steps) {
    // The script has to exist before ShowDlg, which does not return while the dialog runs.
    DialogScript script(std::move(steps));
    host::ShowDlgOutcome outcome = velmora->ShowDlg();
    EXPECT_TRUE(script.Finished()) << "ShowDlg returned before the script's last step";
    return outcome;
}

std::vector<std::string> VelmoraHostTest::Heads() {
    std::vector<std::string> heads;
    for (const Row& row : db.Query("select HEAD_NO, HEAD_NAME from VELMORA_M order by HEAD_NO"))
        heads.push_back(Text(row[0]) + "=" + Text(row[1]));
    std::sort(heads.begin(), heads.end());  // byte order, whatever the database's collation
    return heads;
}

std::vector<std::string> VelmoraHostTest::Lines() {
    std::vector<std::string> lines;
    for (const Row& row : db.Query("select HEAD_NO, LINE_NO, LINE_NAME from VELMORA_S "
                                   "order by HEAD_NO, LINE_NO, LINE_NAME"))
        lines.push_back(Text(row[0]) + ":" + Text(row[1]) + ":" + Text(row[2]));
    std::sort(lines.begin(), lines.end());
    return lines;
}

size_t VelmoraHostTest::LineCount() {
    return Lines().size();
}

Step WaitForDialog() {
    // Waits for the activation too, since keys typed by a later step go to the active window.
    return [] { return Dialog() != nullptr && GetActiveWindow() == Dialog(); };
}

Step ClickExitButton() {
    // Done once the click is made; it does not wait for the dialog to close.
    return [] {
        ClickClient(Dialog(), ExitButtonPoint());
        return true;
    };
}

Step WaitForDialogGone() {
    return [] { return Dialog() == nullptr; };
}

}  // namespace velmora::test
