// The input method's side of the grid and its cell editor: the phrase a
// composition commits, and where the composition window is shown while the
// user composes.
#pragma once

#include <windows.h>
// After windows.h.
#include <imm.h>

#include <string>

#include "base/UniqueHandle.h"

namespace ui {

// The input context of a window, released when the object goes.
class ImeContext {
public:
    explicit ImeContext(HWND hwnd) : imc_(ImmGetContext(hwnd), ReleaseContextOf{hwnd}) {}

    // The phrase an input method message committed: a WM_IME_COMPOSITION
    // whose `lparam` has GCS_RESULTSTR; empty for any other.
    std::wstring ResultString(UINT msg, LPARAM lparam) const;
    // Shows the composition window at `at`, in the window's client
    // coordinates.
    void PlaceComposition(POINT at) const;

private:
    struct ReleaseContextOf {
        HWND hwnd = nullptr;
        void operator()(HIMC imc) const noexcept { ImmReleaseContext(hwnd, imc); }
    };

    base::UniqueHandle<HIMC, ReleaseContextOf> imc_;
};

}  // namespace ui
