// Where the dialog shows a panel. The panels have no windows of their own:
// the dialog paints them, each over its parent and under its children, so a
// panel is found by what it shows: the rectangle near its designed place
// where the dialog's pixels are the panel's own picture wherever nothing
// drawn after it (a nested panel, a control's window) covers it.
#pragma once

#include <windows.h>

#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "skin/win32/SkinData.h"
#include "skin/win32/StoredSkin.h"
#include "ui/core/Dpi.h"

namespace velmora::test {

class PanelFinder {
public:
    // Reads the dialog's client area as it shows now; its child windows
    // count as covered.
    PanelFinder(HWND dialog, int dpi);

    // The rectangle (client coordinates), each edge within `slack` pixels of
    // `around`'s, where the dialog shows the panel's picture (the built-in
    // skin's "panel" when `skinned`, else the plain raised frame) over the
    // most pixels with none differing; nothing when there is none. A found
    // panel then counts as covered: find nested panels before their parents.
    std::optional<RECT> Find(const RECT& around, bool skinned, int slack = 2);

private:
    const std::vector<uint32_t>& Picture(int width, int height, bool skinned);
    // Pixels of the picture that match at `at`; -1 when one differs.
    long Matching(const RECT& at, const std::vector<uint32_t>& picture) const;
    void Cover(const RECT& rect);

    int width_ = 0;
    int height_ = 0;
    std::vector<uint32_t> shown_;
    std::vector<bool> covered_;
    ui::Scale scale_;
    TbsCompressedStoredSkin stored_;
    TbsSkinData skin_;
    std::map<std::pair<std::pair<int, int>, bool>, std::vector<uint32_t>> pictures_;
};

}  // namespace velmora::test
