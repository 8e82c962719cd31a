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

namespace {

// The failure's text as the host receives it. A host may read it only after
// the raising frames are gone (an Object Pascal `except` block runs after the
// unwinding, with no filter before it), so it lives in the module's storage,
// one per thread: valid until the next ShowDlg on that thread fails, or the
// module is unloaded. Plain bytes, nothing to free, whatever frames the
// host's unwinding skips.
thread_local char tFailure[2048];

// Keeps `message` (cut to fit) as the thread's failure text; its length.
size_t KeepFailure(std::string_view message) {
    const size_t length = message.copy(tFailure, sizeof tFailure - 1);
    tFailure[length] = '\0';
    return length;
}

[[noreturn]] void RaiseIntoHost(size_t length) {
    const ULONG_PTR arguments[VELMORA_EXCEPTION_ARGS] = {reinterpret_cast<ULONG_PTR>(tFailure),
                                                         length};
    RaiseException(VELMORA_EXCEPTION_CODE, EXCEPTION_NONCONTINUABLE, VELMORA_EXCEPTION_ARGS,
                   arguments);
    ExitProcess(VELMORA_EXCEPTION_CODE);  // never reached: the exception is not continuable
}

}  // namespace

extern "C" int32_t __stdcall ShowDlg() {
    size_t length = 0;
    try {
        auto form = std::make_unique<dialog::TFormVelmora>(CurID);
        const int32_t result = form->ShowModal() == dialog::mrOk ? -1 : 0;
        const std::optional<int> quit = form->QuitRequest();
        form.reset();
        // A quit request ended the dialog: it belongs to the host's own loop,
        // which must still see it, once the dialog is gone.
        if (quit) PostQuitMessage(*quit);
        return result;
    } catch (const std::exception& e) {
        length = KeepFailure(e.what());
    } catch (...) {
        length = KeepFailure("Unknown failure");
    }
    // Raised once the run's objects are freed: the host's unwinding may skip
    // every frame below its handler.
    RaiseIntoHost(length);
}

extern "C" const char* __stdcall GetCurID() {
    return CurID.c_str();
}
