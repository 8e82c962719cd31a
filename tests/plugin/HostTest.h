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

#include <memory>
#include <string>
#include <vector>

#include "host/VelmoraModule.h"
#include "tests/plugin/DialogScript.h"
#include "tests/plugin/DialogWindows.h"
#include "tests/plugin/HostInstallation.h"
#include "tests/support/FbTestDatabase.h"

namespace velmora::test {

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

// Steps the tests share.
Step WaitForDialog();                   // the dialog is shown
Step ClickExitButton();                 // a mouse click on "離開"
Step WaitForDialogGone();               // no dialog shown any more
Step Do(std::function<void()> action);  // runs `action` once
Step WaitFor(std::function<bool()> condition);
// Adds `more` to the end of `steps`.
void Append(std::vector<Step>& steps, std::vector<Step> more);

}  // namespace velmora::test
