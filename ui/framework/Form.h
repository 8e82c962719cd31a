// A top-level window of ours, as the VCL's TForm: its client area has the
// designed size, it lays out its aligned children, it has create, show and
// close events, and it runs modally (the loop of ui/framework/ModalLoop.h).
//
// The modal run (ShowModal):
//   1. every visible, enabled top-level window of the thread is disabled;
//   2. the form is shown and OnShow runs;
//   3. the thread's messages are dispatched one at a time until the modal
//      result is not mrNone, then the close step (OnClose) runs; an OnClose
//      that answers caNone sets the result back to mrNone and the run goes
//      on. A quit request (WM_QUIT) ends the run at once with mrCancel and
//      without the close step; the quit is taken out of the queue, and its
//      exit code kept in QuitRequest() for the caller;
//   4. the form is hidden, the windows of step 1 are enabled again and,
//      when the form was still active, the window active before step 1 is
//      made active again.
// A failure in OnCreate, OnShow, OnClose or any message of the run goes to
// the error display and the form goes on. The close step's failure is shown
// and the form still closes, so a user is never locked in.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "ui/framework/Control.h"

namespace ui {

enum TCloseAction { caNone, caHide, caFree, caMinimize };
enum TPosition { poDesigned, poDesktopCenter };

constexpr int mrNone = 0;
constexpr int mrOk = 1;
constexpr int mrCancel = 2;

// Sees every message of a form before the form does: the skin form draws
// the frame, caption and menus this way while staying a component of its
// own. Not owned by the form: a hook removes itself (SetMessageHook
// (nullptr)) before it goes.
class FormMessageHook {
public:
    virtual ~FormMessageHook() = default;
    // True when the hook handled the message; `result` is then its answer.
    virtual bool OnFormMessage(UINT msg, WPARAM wparam, LPARAM lparam, LRESULT& result) = 0;

    // The frame the hook draws in place of the system's, asked by a form
    // made after the hook was installed, so that its window is made with
    // its final frame: the style that goes with it (in: the form's) and the
    // frame's thickness on each side of the client area at `scale`. False:
    // the system's frame.
    virtual bool Frame(const Scale& scale, DWORD& style, RECT& margins) const {
        (void)scale;
        (void)style;
        (void)margins;
        return false;
    }
};

struct FormArgs {
    int client_width = 0;  // the designed client area, in pixels at 96 DPI
    int client_height = 0;
    std::string caption{};  // UTF-8
    TPosition position = poDesigned;
    int left = 0;  // poDesigned: the window's place on the screen
    int top = 0;
};

class TForm : public TWinControl {
public:
    TForm() = default;
    ~TForm() override = default;

    // Creates the hidden window: the sizeable border without border icons
    // (no system menu, no minimise, maximise or close box), button-face
    // background, font "MS Sans Serif" of height -11, everything scaled to
    // the window's DPI. WM_DPICHANGED lays it out again at the new DPI in
    // the rectangle the system suggests. A message hook installed before
    // gives the frame the window is made with (FormMessageHook::Frame).
    void CreateForm(const FormArgs& args);

    std::function<void()> OnCreate;
    std::function<void()> OnShow;
    std::function<void(TCloseAction&)> OnClose;

    // Runs OnCreate; the derived form calls it at the end of its
    // construction. A failure goes to the error display.
    void DoCreate();

    void SetCaption(std::string_view utf8);

    // Sets the window's size so that its client area is `width` x `height`
    // with the frame it has now (plain, or the one a skin draws).
    void SetClientSize(int width, int height);

    int ModalResult() const { return modal_result_; }
    void SetModalResult(int result) { modal_result_ = result; }
    bool Modal() const { return modal_; }

    // The close request (exit button, frame, system): while modal it sets
    // the modal result to mrCancel, and the run's close step follows;
    // otherwise OnClose runs at once and the form hides unless told caNone.
    void Close();

    // The modal run described above; returns the modal result.
    int ShowModal();

    // The exit code of the quit request that ended the last modal run, if
    // one did. The caller may post it again once the form is gone.
    std::optional<int> QuitRequest() const { return quit_; }

    // Installs the hook (nullptr removes it).
    void SetMessageHook(FormMessageHook* hook) { hook_ = hook; }

    // The form's own handling of a message, for a hook that wants it done
    // around its own (the default window procedure included).
    LRESULT FormProc(UINT msg, WPARAM wparam, LPARAM lparam);

    // Gives `control` the focus now when the form is active, and whenever
    // the form is activated until the user moves it elsewhere.
    void FocusControl(HWND control);

protected:
    LRESULT OnMessage(UINT msg, WPARAM wparam, LPARAM lparam) override;

    // Takes keyboard messages meant for the form's controls before they are
    // dispatched (Tab between tab stops). True: the message is handled.
    virtual bool PreTranslateMessage(const MSG& msg);

private:
    struct Framing {
        DWORD style;
        SIZE window;
    };
    // The style and the window's size around a designed client area at
    // `scale`, with the hook's frame or the system's.
    Framing FrameAround(int client_width, int client_height, const Scale& scale) const;
    void PlaceForShow();
    void RunUntilClosed();  // step 3 of the modal run
    bool RunCloseStep();    // true when the form may close
    void Guarded(const std::function<void()>& event);

    int modal_result_ = mrNone;
    bool modal_ = false;
    TPosition position_ = poDesigned;
    std::optional<int> quit_;
    HWND focus_ = nullptr;  // the control to give the focus back to; not owned
    FormMessageHook* hook_ = nullptr;
};

}  // namespace ui
