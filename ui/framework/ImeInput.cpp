/*
 * Reads the text an input method commits and positions its composition window, doing nothing
 * without an input context.
 */
#include "ui/framework/ImeInput.h"

namespace ui {

std::wstring ImeContext::ResultString(UINT msg, LPARAM lparam) const {
    if (!imc_ || msg != WM_IME_COMPOSITION || !(lparam & GCS_RESULTSTR)) return {};
    // A null buffer asks for the size in bytes: 6 gives three wchar_t. Negative values are errors.
    const LONG bytes = ImmGetCompositionStringW(imc_.Get(), GCS_RESULTSTR, nullptr, 0);
    if (bytes <= 0) return {};
    std::wstring text(size_t(bytes) / sizeof(wchar_t), L'\0');
    ImmGetCompositionStringW(imc_.Get(), GCS_RESULTSTR, text.data(), DWORD(bytes));
    return text;
}

void ImeContext::PlaceComposition(POINT at) const {
    if (!imc_) return;
    COMPOSITIONFORM form{};
    form.dwStyle = CFS_POINT;
    form.ptCurrentPos = at;
    ImmSetCompositionWindow(imc_.Get(), &form);
}

}  // namespace ui
