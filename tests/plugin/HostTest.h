// The fixture of the tests that act as Velmora's host: a fresh database and
// the installation's files beside the test program, Velmora.dll loaded for
// this test alone (so CurID starts empty), and a visible host window of the
// calling thread, as a host application has one.
//
//   db.AddHead("H1", "one");
//   files.SetHead("H1");
//   auto outcome = Run({WaitForDialog(), ClickExitButton()});
#pragma once

#include <windows.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "host/VelmoraModule.h"
#include "tests/plugin/DialogWindows.h"
#include "tests/plugin/HostInstallation.h"
#include "tests/support/FbTestDatabase.h"
#include "tests/support/win32/StepScript.h"

namespace velmora::test {

// A script of steps driving the dialog (tests/support/win32/StepScript.h);
// one that runs out of time closes whatever of the dialog is open on each
// tick, so ShowDlg returns.
class DialogScript : public StepScript {
public:
    explicit DialogScript(std::vector<Step> steps,
                          std::chrono::milliseconds bound = std::chrono::seconds(30))
        : StepScript(std::move(steps), bound, CloseDialogWindows) {}
};

// A visible, enabled top-level window of this thread, destroyed with the object.
class HostWindow {
public:
    HostWindow();
    ~HostWindow();
    HostWindow(const HostWindow&) = delete;
    HostWindow& operator=(const HostWindow&) = delete;
    HWND Hwnd() const { return hwnd_; }

private:
    HWND hwnd_;
};

class VelmoraHostTest : public testing::Test {
protected:
    VelmoraHostTest();
    // The test database on `server` instead of the build's default.
    explicit VelmoraHostTest(const FbServerAddress& server);

    // Calls ShowDlg while `steps` drive the dialog. The test fails when the
    // script did not finish (it stopped at a step that never came true).
    host::ShowDlgOutcome Run(std::vector<Step> steps);

    // "HEAD_NO=HEAD_NAME" of every head, in byte order.
    std::vector<std::string> Heads();
    // "HEAD_NO:LINE_NO:LINE_NAME" of every line, in byte order.
    std::vector<std::string> Lines();
    size_t LineCount();

    FbTestDatabase db;
    HostInstallation files{db};
    HostWindow host_window;
    std::unique_ptr<host::VelmoraModule> velmora =
        std::make_unique<host::VelmoraModule>(host::ExecutableFolder() + L"Velmora.dll");
};

// Steps the tests share, besides StepScript.h's.
Step WaitForDialog();      // the dialog is shown
Step ClickExitButton();    // a mouse click on "離開"
Step WaitForDialogGone();  // no dialog shown any more

}  // namespace velmora::test
