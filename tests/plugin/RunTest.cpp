// The two exports and one dialog run as a host sees them: CurID before any
// run and after each way a run ends, the host's windows while the dialog
// runs, a dialog that cannot be built, and a quit request.
#include <gtest/gtest.h>

#include "os/CodePage.h"
#include "tests/plugin/HostTest.h"

namespace velmora::test {
namespace {

// Three heads: "A0" with one line, "H1" with three and "H2" with none. "A0" comes first in order,
// so a CurID of "H1" cannot come from simply taking the first head.
class DialogRun : public VelmoraHostTest {
protected:
    DialogRun() {
        db.AddHead("A0", std::string("first"));
        db.AddLine("A0", "01", std::string("a0 line"));
        db.AddHead("H1", std::string("three lines"));
        for (const char* no : {"01", "02", "03"}) db.AddLine("H1", no, std::string("h1 line"));
        db.AddHead("H2", std::string("no lines"));
        // The tests check that the host window is active again after a run, so it has to be active
        // before one.
        SetActiveWindow(host_window.Hwnd());
    }

    // A run on head `code` closed with the exit button.
    host::ShowDlgOutcome RunOn(const std::string& code) {
        files.SetHead(code);
        return Run({WaitForDialog(), ClickExitButton()});
    }
};

TEST_F(DialogRun, GetCurIDBeforeAnyRunIsAValidEmptyText) {
    const char* text = velmora->CurIDAddress();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text[0], '\0');
    // A second call must give the same address: a host may keep the pointer.
    EXPECT_EQ(velmora->CurIDAddress(), text);
}

TEST_F(DialogRun, ExitButtonOnAHeadWithThreeLinesLeavesItsCode) {
    HostWindow disabled_before;
    EnableWindow(disabled_before.Hwnd(), FALSE);
    // Creating the second window may have taken the activation away from the host window.
    SetActiveWindow(host_window.Hwnd());
    // Both tables are read before the run, to show afterwards that it wrote nothing.
    const auto heads = Heads();
    const auto lines = Lines();
    bool host_disabled = false, focus_in_line_grid = false, owned = true;
    RECT window{}, client{};
    files.SetHead("H1");

    // These values exist only while the dialog is up, so a step records them and the checks follow
    // after the run. Capturing by reference is fine, because Run returns before the locals go.
    auto outcome = Run({WaitForDialog(), Do([&] {
                            HWND dialog = Dialog();
                            host_disabled = !IsWindowEnabled(host_window.Hwnd());
                            focus_in_line_grid = FocusInLineGrid(dialog);
                            owned = GetWindow(dialog, GW_OWNER) != nullptr;
                            GetWindowRect(dialog, &window);
                            GetClientRect(dialog, &client);
                        }),
                        ClickExitButton()});

    EXPECT_FALSE(outcome.failed) << outcome.message;
    EXPECT_EQ(outcome.value, 0);
    EXPECT_EQ(velmora->CurID(), "H1");
    EXPECT_TRUE(focus_in_line_grid) << "FormShow puts the focus on DBGrid2";
    EXPECT_TRUE(host_disabled);
    EXPECT_FALSE(owned) << "no host window owns the dialog";
    EXPECT_EQ(client.right, 688);
    EXPECT_EQ(client.bottom, 391);
    // Centred by the outer window, not the client area: on a virtual screen 1920 wide, a window
    // 700 wide starts at (1920 - 700) / 2 = 610.
    EXPECT_EQ(window.left,
              (GetSystemMetrics(SM_CXVIRTUALSCREEN) - (window.right - window.left)) / 2);
    EXPECT_EQ(window.top,
              (GetSystemMetrics(SM_CYVIRTUALSCREEN) - (window.bottom - window.top)) / 2);
    EXPECT_TRUE(IsWindowEnabled(host_window.Hwnd()));
    EXPECT_FALSE(IsWindowEnabled(disabled_before.Hwnd())) << "a window disabled before stays so";
    EXPECT_EQ(GetActiveWindow(), host_window.Hwnd());
    EXPECT_EQ(FindWindowW(L"VelmoraForm", nullptr), nullptr) << "the dialog is freed";
    EXPECT_EQ(Heads(), heads) << "a head that exists is not written";
    EXPECT_EQ(Lines(), lines);
}

// The order of the heads matters: the second run has to clear the "H1" of the first, and the third
// shows that an emptied CurID is filled again.
TEST_F(DialogRun, AHeadWithoutLinesLeavesEmptyTextAfterAnEarlierRunsCode) {
    auto first = RunOn("H1");  // Velmora.ini is edited between the runs
    EXPECT_FALSE(first.failed) << first.message;
    EXPECT_EQ(velmora->CurID(), "H1");
    auto second = RunOn("H2");
    EXPECT_FALSE(second.failed) << second.message;
    EXPECT_EQ(second.value, 0);
    EXPECT_EQ(velmora->CurID(), "");
    auto third = RunOn("A0");
    EXPECT_EQ(third.value, 0);
    EXPECT_EQ(velmora->CurID(), "A0");
}

TEST_F(DialogRun, ALineBeingTypedAtCloseIsNeitherCountedNorWritten) {
    files.SetHead("H2");
    std::wstring typed;
    // The keys land where the dialog put the focus: "07" in the first column, then Tab moves on to
    // the next. The focused editor is read just before the click, as proof that text was pending;
    // without it the test would also pass if no key had arrived.
    auto outcome = Run({WaitForDialog(), Do([] { TypeKeys("07"); }), Do([] { Tap(VK_TAB); }),
                        Do([] { TypeKeys("abc"); }), Do([&] { typed = Text(GetFocus()); }),
                        ClickExitButton()});
    EXPECT_FALSE(outcome.failed) << outcome.message;
    EXPECT_EQ(typed, L"abc") << "the line was being typed in LINE_NAME";
    EXPECT_EQ(velmora->CurID(), "");
    EXPECT_EQ(Lines(), (std::vector<std::string>{"A0:01:a0 line", "H1:01:h1 line", "H1:02:h1 line",
                                                 "H1:03:h1 line"}));
}

// Something the dialog's creation needs is broken; `Break` breaks it.
struct CreationFailure {
    // Becomes the end of the test's name, so letters, digits and underscores only.
    const char* name;
    // A plain function pointer: the lambdas in the table cannot capture and get what they need as
    // arguments.
    void (*Break)(VelmoraHostTest& test, HostInstallation& files, FbTestDatabase& db);
    const char* message;  // a part of the message the host gets
};

// Found by googletest through the argument's namespace; it prints the name instead of the raw
// bytes.
void PrintTo(const CreationFailure& f, std::ostream* out) {
    *out << f.name;
}

class FailedCreation : public DialogRun, public testing::WithParamInterface<CreationFailure> {};

// Records what is shown on the calling thread while ShowDlg runs: a call
// hook sees every WM_SHOWWINDOW, also of a dialog whose modal loop never
// started.
class ShownWindows {
public:
    ShownWindows() {
        // The list is static and outlives the object, so entries of an earlier test have to go
        // first.
        Shown().clear();
        hook_ =
            SetWindowsHookExW(WH_CALLWNDPROC, &ShownWindows::Hook, nullptr, GetCurrentThreadId());
    }
    ~ShownWindows() { UnhookWindowsHookEx(hook_); }
    // A hook procedure gets no pointer to an object, so the list it fills is static.
    static std::vector<std::wstring>& Shown() {
        static std::vector<std::wstring> shown;
        return shown;
    }

private:
    static LRESULT CALLBACK Hook(int code, WPARAM wparam, LPARAM lparam) {
        const auto* call = reinterpret_cast<const CWPSTRUCT*>(lparam);
        // A nonzero wParam means that the window is being shown, not hidden. GetParent gives the
        // parent of a child window and the owner of an owned popup, so controls inside a window
        // are left out. `call` is read only after the code is checked.
        if (code == HC_ACTION && call->message == WM_SHOWWINDOW && call->wParam &&
            !GetParent(call->hwnd))
            Shown().push_back(ClassOf(call->hwnd));
        return CallNextHookEx(nullptr, code, wparam, lparam);
    }
    HHOOK hook_;
};

TEST_P(FailedCreation, RaisesIntoTheHostShowsNothingAndKeepsCurID) {
    // A run that succeeds leaves "H1" behind. With an empty CurID the test could not tell "kept"
    // from "cleared".
    auto first = RunOn("H1");
    ASSERT_FALSE(first.failed) << first.message;
    const char* address = velmora->CurIDAddress();
    GetParam().Break(*this, files, db);

    host::ShowDlgOutcome outcome;
    std::vector<std::wstring> shown;
    {
        ShownWindows watch;
        // The one step never comes true, so the script does nothing to a dialog that opens against
        // expectation. Run is not used, as it expects the script to finish.
        DialogScript script({WaitFor([] { return false; })}, std::chrono::seconds(20));
        outcome = velmora->ShowDlg();
        shown = ShownWindows::Shown();
    }
    EXPECT_TRUE(outcome.failed);
    EXPECT_NE(outcome.message.find(GetParam().message), std::string::npos) << outcome.message;
    // The message is built only on failure, but shown[0] still needs the check for an empty list.
    EXPECT_TRUE(shown.empty()) << "a window of class " << (shown.empty() ? L"" : shown[0])
                               << " was shown";
    EXPECT_EQ(FindWindowW(L"VelmoraForm", nullptr), nullptr) << "the built part is freed";
    EXPECT_EQ(velmora->CurIDAddress(), address);
    EXPECT_EQ(velmora->CurID(), "H1");
    EXPECT_TRUE(IsWindowEnabled(host_window.Hwnd()));
}

INSTANTIATE_TEST_SUITE_P(
    Faults, FailedCreation,
    testing::Values(CreationFailure{"DatabaseUnreachable",
                                    [](VelmoraHostTest&, HostInstallation& files,
                                       FbTestDatabase& db) {
                                        // On the test's server, when it has one.
                                        files.WriteConnections(db.Database() + ".missing/none.fdb");
                                    },
                                    "I/O error during \"open\" operation for file"},
                    CreationFailure{"DriverLibraryMissing",
                                    [](VelmoraHostTest&, HostInstallation& files, FbTestDatabase&) {
                                        files.WriteDrivers("nodriver.dll");
                                    },
                                    "Unable to Load nodriver.dll"},
                    CreationFailure{"HeadTableMissing",
                                    [](VelmoraHostTest&, HostInstallation&, FbTestDatabase& db) {
                                        db.Execute("drop table VELMORA_M");
                                    },
                                    "VELMORA_M"}),
    [](const auto& info) { return std::string(info.param.name); });

// Under Wine the native client writes the system's reason why a file cannot
// be opened in the Unix locale's character set (UTF-8; wine-run.sh runs in
// zh_TW.UTF-8). The host gets it in the ANSI code page, as every message.
TEST_F(DialogRun, TheClientsOwnWordsReachTheHostInTheAnsiCodePage) {
    if (db.Mode() != FbMode::kEmbedded)
        GTEST_SKIP() << "the server, not the client, says why: in its own locale";
    files.WriteConnections(db.UnixFile() + ".missing/none.fdb");
    host::ShowDlgOutcome outcome;
    {
        DialogScript script({WaitFor([] { return false; })}, std::chrono::seconds(20));
        outcome = velmora->ShowDlg();
    }
    ASSERT_TRUE(outcome.failed);
    const std::string& ansi = outcome.message;
    // Text left in UTF-8 would decode to other characters here, and the search below would fail.
    const std::wstring wide = os::AnsiToWide(ansi);
    // "沒有此一檔案或目錄": ENOENT in zh_TW
    EXPECT_NE(wide.find(L"\u6c92\u6709\u6b64\u4e00\u6a94\u6848\u6216\u76ee\u9304"),
              std::wstring::npos)
        << ansi;
}

// A handler that runs after the unwinding (an Object Pascal host's
// `except`) may use the stack below its frame before it reads the message.
[[gnu::noinline]] void UseStack(size_t bytes) {
    // The writes are volatile because nobody reads the block, and the compiler could drop them
    // otherwise. Without inlining the block lies below the caller's frame and is given back on
    // return, just like the stack of a handler's own calls.
    volatile char* block = static_cast<volatile char*>(__builtin_alloca(bytes));
    for (size_t i = 0; i < bytes; ++i) block[i] = '\xCC';
}

TEST_F(DialogRun, TheFailureMessageCanBeReadAfterTheHandlerUsedTheStack) {
    files.WriteDrivers("nodriver.dll");
    // No script is needed: creation fails before there is a dialog to drive.
    const host::ShowDlgOutcome outcome = velmora->ShowDlg();
    ASSERT_TRUE(outcome.failed);
    ASSERT_NE(outcome.raisedMessage, nullptr);
    UseStack(64 * 1024);
    // Compared by length, so a zero byte inside the text would not hide a difference; the
    // terminator is checked on its own below.
    EXPECT_EQ(std::string(outcome.raisedMessage, outcome.raisedLength), outcome.message);
    EXPECT_EQ(outcome.raisedMessage[outcome.raisedLength], '\0');
}

TEST_F(DialogRun, AQuitRequestEndsTheDialogWithoutTheCloseStepAndReachesTheHost) {
    auto first = RunOn("H1");
    ASSERT_FALSE(first.failed) << first.message;
    files.SetHead("H2");  // the close step would leave empty text
    // Posted from within the dialog's own loop. It is the last step, so the script counts as
    // finished although nothing closes the dialog by its button.
    auto outcome = Run({WaitForDialog(), Do([] { PostQuitMessage(7); })});
    EXPECT_FALSE(outcome.failed) << outcome.message;
    EXPECT_EQ(outcome.value, 0);
    EXPECT_EQ(velmora->CurID(), "H1") << "the close step did not run";
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_EQ(FindWindowW(L"VelmoraForm", nullptr), nullptr);
    EXPECT_TRUE(IsWindowEnabled(host_window.Hwnd()));
    MSG msg{};
    // The dialog's loop has to take the request to end and then post it again. Removing it here
    // also keeps it away from the loop of a later test.
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE))
        << "the quit request is passed on to the host's loop";
    // The exit code has to survive the passing on.
    EXPECT_EQ(msg.wParam, 7u);
    EXPECT_FALSE(PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << "only once";
}

}  // namespace
}  // namespace velmora::test
