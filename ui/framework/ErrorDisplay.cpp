/*
 * Shows failures in a stop-icon message box. ShowCurrentException rethrows to recover the
 * exception's type and passes it to ShowException. That one drops EAbort and hands other messages
 * to ShowText, which picks the owner and modality.
 */
#include "ui/framework/ErrorDisplay.h"

#include "base/Exception.h"
#include "os/CodePage.h"
#include "os/ModulePath.h"
#include "ui/core/ErrorText.h"
#include "ui/framework/Focus.h"

namespace ui {
namespace {

void ShowText(const std::string& message, HWND origin) {
    HWND owner = origin ? GetAncestor(origin, GA_ROOT) : nullptr;
    UINT modality = MB_APPLMODAL;
    // Without an owner, MB_APPLMODAL would disable no other window; MB_TASKMODAL disables the
    // thread's top-level windows instead.
    if (!owner || !IsWindowVisible(owner)) {
        owner = nullptr;
        modality = MB_TASKMODAL;
    }
    std::wstring text = os::AnsiToWide(ErrorMessageText(message));
    FocusRestorer focus;  // the box's owner loses the focus while it is disabled
    MessageBoxW(owner, text.c_str(), ErrorDisplayTitle().c_str(), MB_OK | MB_ICONSTOP | modality);
}

}  // namespace

std::wstring ErrorDisplayTitle() {
    return ErrorDisplayTitle(os::HostExecutablePathWide());
}

std::wstring ErrorDisplayTitle(std::wstring_view executable_path) {
    std::wstring title = ExecutableBaseName(executable_path);
    // For "HOST" this lowers three characters from index 1, giving "Host"; the size check keeps an
    // empty title from wrapping the count.
    if (title.size() > 1) CharLowerBuffW(title.data() + 1, DWORD(title.size() - 1));
    return title;
}

void ShowException(const std::exception& failure, HWND origin) noexcept {
    if (dynamic_cast<const EAbort*>(&failure)) return;
    try {
        ShowText(failure.what(), origin);
    } catch (...) {
        // Out of memory while building the box's texts: nothing more to do.
    }
}

void ShowCurrentException(HWND origin) noexcept {
    try {
        // A bare throw with no exception being handled calls std::terminate.
        throw;
    } catch (const std::exception& failure) {
        ShowException(failure, origin);
    } catch (...) {
        ShowException(Exception("Unexpected failure"), origin);
    }
}

}  // namespace ui
