// The two exports. No C++ exception leaves them: a failure while the dialog
// is built is turned into a structured exception for the host once every
// object of the run has been freed.
#include <windows.h>

#include <memory>
#include <optional>
#include <string_view>

#include "dialog/FrmVelmora.h"
#include "plugin/CurID.h"
#include "plugin/VelmoraHost.h"
#include "ui/accessibility/ComApartment.h"

namespace {

// `message` is a buffer on the caller's stack, not heap memory: frames that a
// 32-bit host's unwinding skips must own nothing.
[[noreturn]] void RaiseIntoHost(const char* message, size_t length) {
    const ULONG_PTR arguments[VELMORA_EXCEPTION_ARGS] = {reinterpret_cast<ULONG_PTR>(message),
                                                         length};
    RaiseException(VELMORA_EXCEPTION_CODE, EXCEPTION_NONCONTINUABLE, VELMORA_EXCEPTION_ARGS,
                   arguments);
    ExitProcess(VELMORA_EXCEPTION_CODE);  // never reached: the exception is not continuable
}

}  // namespace

extern "C" int32_t __stdcall ShowDlg() {
    char failure[2048];
    size_t length = 0;
    try {
        // Screen readers in other processes reach the dialog's accessibility
        // objects through this thread's apartment; it outlives the form.
        ui::accessibility::ComApartment com;
        auto form = std::make_unique<dialog::TFormVelmora>(CurID);
        const int32_t result = form->ShowModal() == dialog::mrOk ? -1 : 0;
        const std::optional<int> quit = form->QuitRequest();
        form.reset();
        // A quit request ended the dialog: it belongs to the host's own loop,
        // which must still see it, once the dialog is gone.
        if (quit) PostQuitMessage(*quit);
        return result;
    } catch (const std::exception& e) {
        length = std::string_view(e.what()).copy(failure, sizeof failure - 1);
    } catch (...) {
        length = std::string_view("Unknown failure").copy(failure, sizeof failure - 1);
    }
    failure[length] = '\0';
    RaiseIntoHost(failure, length);
}

extern "C" const char* __stdcall GetCurID() {
    return CurID.c_str();
}
