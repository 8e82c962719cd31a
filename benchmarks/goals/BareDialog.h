// The fair bare Win32 program the dialog is measured against: it attaches
// with the same user and role, reads every head and the first head's lines
// (each read whole, its cursor closed), and shows them in a top-level window
// with the dialog's 688 x 391 client area and two list views, the heads at
// the left and the lines at the right, where the dialog has its grids.
// Its rows are held as a plain program holds them: each its texts.
#pragma once

// commctrl.h needs windows.h first.
// clang-format off
#include <windows.h>
#include <commctrl.h>
// clang-format on

#include <array>
#include <string>
#include <vector>

#include "benchmarks/goals/BareSelect.h"

namespace bench {

struct BareSource {
    std::string database, user, password, role;
};

class BareDialog {
public:
    // Reads the rows and shows the window; the caller pumps it until it has
    // painted (PumpUntilSettled). Throws std::runtime_error.
    BareDialog(const isc::Client& client, const BareSource& source);
    ~BareDialog();
    BareDialog(const BareDialog&) = delete;
    BareDialog& operator=(const BareDialog&) = delete;

    size_t HeadCount() const { return heads_.size(); }
    size_t LineCount() const { return lines_.size(); }

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
    void CreateWindows();
    // The text of a list view's cell, in UTF-16 (the rows hold ANSI text).
    void CellText(HWND list, NMLVDISPINFOW& info);

    isc::Attachment db_;
    std::vector<std::array<std::string, 2>> heads_;  // HEAD_NO, HEAD_NAME
    std::vector<std::array<std::string, 2>> lines_;  // LINE_NO, LINE_NAME
    HWND window_ = nullptr;
    HWND head_list_ = nullptr;
    HWND line_list_ = nullptr;
};

}  // namespace bench
