// The input method's side of the grid and its cell editor: the phrase a
// composition commits, and where the composition window is shown while the
// user composes.
#pragma once

#include <windows.h>
// After windows.h.
#include <imm.h>

#include <string>

namespace ui {

// The input context of a window, released when the object goes.
class ImeContext {
public:
    explicit ImeContext(HWND hwnd) : hwnd_(hwnd), imc_(ImmGetContext(hwnd)) {}
    ~ImeContext() {
        if (imc_) ImmReleaseContext(hwnd_, imc_);
    }
    ImeContext(const ImeContext&) = delete;
    ImeContext& operator=(const ImeContext&) = delete;

    // The phrase a WM_IME_COMPOSITION with `flags` committed; empty when it
    // commits none.
    std::wstring ResultString(LPARAM flags) const;
    // Shows the composition window at `at`, in the window's client
    // coordinates.
    void PlaceComposition(POINT at) const;

private:
    HWND hwnd_;
    HIMC imc_;
};

}  // namespace ui
