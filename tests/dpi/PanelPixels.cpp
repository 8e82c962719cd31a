/*
 * Finds painted panels by comparing a snapshot of the dialog's pixels with reference pictures. The
 * constructor takes the snapshot once and marks visible direct children in a cover mask, so later
 * repainting of the dialog has no effect on a finder. Find tries rectangles near the expected
 * place, takes a reference picture of each size from a cache, and lets Matching score it. A hit is
 * added to the same mask, so earlier calls influence later ones.
 */
#include "tests/dpi/PanelPixels.h"

#include "tests/support/win32/ScreenPixels.h"
#include "ui/controls/SkinPanel.h"
#include "ui/framework/Gdi.h"

namespace velmora::test {
namespace {

constexpr uint32_t kColour = 0xFFFFFF;  // the pixels' red, green and blue

struct CoverChildren {
    HWND dialog;
    std::vector<RECT>* rects;
};

BOOL CALLBACK AddChildRect(HWND child, LPARAM param) {
    auto& c = *reinterpret_cast<CoverChildren*>(param);
    // EnumChildWindows also visits deeper descendants, so these are filtered out here. TRUE keeps
    // the enumeration going; FALSE would end it.
    if (GetParent(child) != c.dialog || !IsWindowVisible(child)) return TRUE;
    RECT r{};
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, c.dialog, reinterpret_cast<POINT*>(&r), 2);
    c.rects->push_back(r);
    return TRUE;
}

}  // namespace

PanelFinder::PanelFinder(HWND dialog, int dpi) : scale_(dpi) {
    RECT client{};
    GetClientRect(dialog, &client);
    width_ = client.right;
    height_ = client.bottom;
    shown_ = ScreenPixels(dialog);
    covered_.assign(shown_.size(), false);
    std::vector<RECT> children;
    CoverChildren cover{dialog, &children};
    EnumChildWindows(dialog, AddChildRect, reinterpret_cast<LPARAM>(&cover));
    for (const RECT& r : children) Cover(r);
    stored_.LoadFromResource();
    skin_.CompressedStoredSkin = &stored_;
    skin_.Loaded();
}

// Clamping keeps the index inside the mask when a child sticks out: a left edge of -5 starts at
// column 0. Right and bottom are exclusive.
void PanelFinder::Cover(const RECT& r) {
    for (int y = std::max(0, int(r.top)); y < std::min(height_, int(r.bottom)); ++y)
        for (int x = std::max(0, int(r.left)); x < std::min(width_, int(r.right)); ++x)
            covered_[size_t(y) * size_t(width_) + size_t(x)] = true;
}

const std::vector<uint32_t>& PanelFinder::Picture(int width, int height, bool skinned) {
    // The first request for a size inserts an empty entry, which marks it as not yet painted.
    // References into a std::map stay valid when other sizes are added.
    auto& picture = pictures_[{{width, height}, skinned}];
    if (!picture.empty()) return picture;
    ui::WindowDC screen(nullptr);
    ui::BitmapDC dc(screen.Get(), ui::Bitmap(CreateCompatibleBitmap(screen.Get(), width, height)));
    const RECT all{0, 0, width, height};
    if (skinned) {
        skin_.PaintPanel(dc.Get(), all, "panel", scale_);
    } else {
        FillRect(dc.Get(), &all, GetSysColorBrush(COLOR_BTNFACE));
        ui::DrawRaisedFrame(dc.Get(), all, scale_.Stroke(1));
    }
    picture = DcPixels(dc.Get(), all);
    return picture;
}

long PanelFinder::Matching(const RECT& at, const std::vector<uint32_t>& picture) const {
    const int width = at.right - at.left;
    long matching = 0;
    for (int y = at.top; y < at.bottom; ++y)
        for (int x = at.left; x < at.right; ++x) {
            // The two indexes differ in origin: with at.left = 10, dialog column 12 is picture
            // column 2.
            const size_t shown = size_t(y) * size_t(width_) + size_t(x);
            if (covered_[shown]) continue;
            const uint32_t own = picture[size_t(y - at.top) * size_t(width) + size_t(x - at.left)];
            if ((shown_[shown] & kColour) != (own & kColour)) return -1;
            ++matching;
        }
    return matching;
}

std::optional<RECT> PanelFinder::Find(const RECT& around, bool skinned, int slack) {
    std::optional<RECT> best;
    // Starting at 0 rejects both a mismatch (-1) and a rectangle that is covered entirely (0). On
    // a tie the first candidate stays. A slack of 2 gives 5 offsets per edge, so 625 candidates
    // but at most 81 picture sizes.
    long most = 0;
    for (int l = -slack; l <= slack; ++l)
        for (int t = -slack; t <= slack; ++t)
            for (int r = -slack; r <= slack; ++r)
                for (int b = -slack; b <= slack; ++b) {
                    const RECT at{around.left + l, around.top + t, around.right + r,
                                  around.bottom + b};
                    if (at.left < 0 || at.top < 0 || at.right > width_ || at.bottom > height_ ||
                        at.left >= at.right || at.top >= at.bottom)
                        continue;
                    const auto& picture = Picture(at.right - at.left, at.bottom - at.top, skinned);
                    if (const long matching = Matching(at, picture); matching > most)
                        most = matching, best = at;
                }
    if (best) Cover(*best);
    return best;
}

}  // namespace velmora::test
