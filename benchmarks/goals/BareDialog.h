// The fair bare Win32 program the dialog's open is measured against. It does
// the dialog's work the plain way: reads the two connection files and
// Velmora.ini with the profile API, loads the client library the drivers
// file names, attaches with the same user and role, looks up the line
// table's primary key, reads every head (ordered by their code, as the
// dialog orders them) and the named head's lines (each read whole, its
// cursor closed), and shows them in a top-level window with the dialog's
// 688 x 391 client area and the system's frame: two grid windows
// (benchmarks/goals/BareGrid.h) where the dialog has its grids, and the
// navigator's buttons and glyphs, the exit button and the bars painted by
// the window itself. Three windows in all.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "benchmarks/goals/BareGrid.h"
#include "benchmarks/goals/BareSelect.h"
#include "benchmarks/goals/BareSettings.h"

namespace bench {

class BareDialog {
public:
    // Reads the settings in `folder` (with its trailing backslash) and the
    // rows, and shows the window; the caller runs its messages until it has
    // settled. Throws std::runtime_error.
    explicit BareDialog(const std::string& folder);
    ~BareDialog();
    BareDialog(const BareDialog&) = delete;
    BareDialog& operator=(const BareDialog&) = delete;

    size_t HeadCount() const { return heads_.size(); }
    size_t LineCount() const { return lines_.size(); }
    HWND Hwnd() const { return window_; }

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
    void ReadRows(const std::string& folder);
    void CreateWindows();
    void Paint(HDC dc) const;

    BareSource source_;
    isc::Client client_;
    isc::Attachment db_;
    BareRows heads_;  // HEAD_NO, HEAD_NAME
    BareRows lines_;  // LINE_NO, LINE_NAME
    HFONT font_ = nullptr;
    HWND window_ = nullptr;
    std::unique_ptr<BareGrid> head_grid_, line_grid_;
};

// The bare program's lookup of `table`'s primary key columns, with the
// dialog's catalogue select.
std::vector<std::string> BarePrimaryKey(const isc::Client& client, isc::Attachment& db,
                                        const std::string& table);

}  // namespace bench
