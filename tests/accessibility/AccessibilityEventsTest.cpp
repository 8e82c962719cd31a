// The events of the dialog's controls, seen by an in-context WinEvent hook
// in the host's process while real keys move the cursor, type and post a
// line: each event's node is read at once, as a screen reader reads it.
#include <gtest/gtest.h>

#include <algorithm>

#include "os/CodePage.h"
#include "tests/accessibility/DialogAccessibility.h"

namespace velmora::test {
namespace {

// What the hook of this thread saw; set while a test's hook is in place.
thread_local std::vector<std::wstring>* tSeen = nullptr;

const wchar_t* KindOf(DWORD event) {
    switch (event) {
        case EVENT_OBJECT_FOCUS:
            return L"focus";
        case EVENT_OBJECT_VALUECHANGE:
            return L"value";
        case EVENT_OBJECT_NAMECHANGE:
            return L"name";
        case EVENT_OBJECT_STATECHANGE:
            return L"state";
        case EVENT_OBJECT_SHOW:
            return L"show";
        case EVENT_OBJECT_HIDE:
            return L"hide";
    }
    return nullptr;
}

void CALLBACK Seen(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD, DWORD) {
    const wchar_t* kind = KindOf(event);
    if (!tSeen || !kind || !window) return;
    const std::wstring window_class = ClassOf(window);
    if (window_class == L"Edit" && ClassOf(GetParent(window)) == L"VelmoraDBGrid") {
        if (object == OBJID_WINDOW) tSeen->push_back(kind + std::wstring(L" editor"));
    } else if (window_class == L"VelmoraDBGrid" || window_class == L"VelmoraDBNavigator") {
        tSeen->push_back(kind + (L" " + DescribeEventNode(window, object, child)));
    }
}

// An in-context hook: the system calls it inside NotifyWinEvent, on the
// thread that raised the event.
class EventHook {
public:
    explicit EventHook(std::vector<std::wstring>& seen)
        : hook_(SetWinEventHook(EVENT_OBJECT_SHOW, EVENT_OBJECT_VALUECHANGE,
                                GetModuleHandleW(nullptr), Seen, GetCurrentProcessId(), 0,
                                WINEVENT_INCONTEXT)) {
        tSeen = &seen;
    }
    ~EventHook() {
        tSeen = nullptr;
        if (hook_) UnhookWinEvent(hook_);
    }
    explicit operator bool() const { return hook_ != nullptr; }

private:
    HWINEVENTHOOK hook_;
};

// Whether `expected` occurs in `seen` in this order (other events between).
bool InOrder(const std::vector<std::wstring>& seen, const std::vector<std::wstring>& expected) {
    auto at = seen.begin();
    for (const std::wstring& e : expected) {
        at = std::find(at, seen.end(), e);
        if (at == seen.end()) return false;
        ++at;
    }
    return true;
}

std::string Joined(const std::vector<std::wstring>& lines) {
    std::wstring all;
    for (const std::wstring& l : lines) all += l + L"\n";
    return os::WideToUtf8(all);
}

class AccessibilityEvents : public DialogAccessibility {};

TEST_F(AccessibilityEvents, FocusValueNameStateAndEditorEventsFollowTheKeys) {
    std::vector<std::wstring> seen;
    EventHook hook(seen);
    ASSERT_TRUE(hook);
    auto outcome = Run({WaitForDialog(), WaitFor([] { return FocusInLineGrid(Dialog()); }),
                        Do([] { Tap(VK_TAB); }),    // to LINE_NAME of the first line
                        Do([] { TypeKeys("x"); }),  // opens the editor, begins the edit
                        Do([] { Tap(VK_DOWN); }),   // posts the line, to the next one
                        WaitFor([] { return SelectedRow(LineGrid()) == 1; }), ClickExitButton()});
    EXPECT_FALSE(outcome.failed) << outcome.message;
    EXPECT_EQ(Lines(), (std::vector<std::string>{"H:01:x", "H:02:\xa5\xd2\xa4\x41"}));

    // The line grid: the cursor's cells, and the posted line's new value.
    EXPECT_TRUE(InOrder(seen, {L"focus cell 內容=a [selected focused focusable]",
                               L"value cell 內容=x [selected focused focusable]",
                               L"name row 01 x [selected focused focusable]",
                               L"focus cell 內容=甲乙 [selected focused focusable]"}))
        << Joined(seen);
    // The editor comes and goes; the navigator's buttons follow the edit.
    EXPECT_TRUE(InOrder(seen, {L"show editor", L"hide editor"})) << Joined(seen);
    EXPECT_TRUE(InOrder(seen, {L"state button 編輯 [unavailable]", L"state button 編輯 []"}))
        << Joined(seen);
    EXPECT_TRUE(InOrder(seen, {L"state button 儲存 []", L"state button 儲存 [unavailable]"}))
        << Joined(seen);
}

}  // namespace
}  // namespace velmora::test
