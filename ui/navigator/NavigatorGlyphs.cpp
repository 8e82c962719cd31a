#include "ui/navigator/NavigatorGlyphs.h"

#include <iterator>
#include <string_view>

namespace ui {
namespace {

// Pictures are drawn on an 11 x 11 design grid around the box's centre;
// each design cell's edges are scaled, so a shape is drawn at the target
// size rather than magnified from its 96-DPI pixels.
struct Pen {
    HDC dc;
    int x0, y0;  // design origin in device pixels
    HBRUSH brush;
    const Scale& scale;

    void Fill(int l, int t, int r, int b) const {
        RECT rc{x0 + scale(l), y0 + scale(t), x0 + scale(r), y0 + scale(b)};
        FillRect(dc, &rc, brush);
    }
    // A solid triangle pointing left (dir -1) or right (dir +1) whose
    // point is at column `tip`, 11 rows high, drawn one column at a time.
    void Triangle(int tip, int dir) const {
        for (int i = 0; i < 6; ++i) Fill(tip + dir * i, 5 - i, tip + dir * i + 1, 6 + i);
    }
    void UpTriangle() const {
        for (int i = 0; i < 6; ++i) Fill(5 - i, 3 + i, 6 + i, 4 + i);
    }
    void Check() const {
        for (int i = 0; i < 4; ++i) Fill(1 + i, 4 + i, 2 + i, 7 + i);
        for (int i = 0; i < 6; ++i) Fill(5 + i, 6 - i, 6 + i, 9 - i);
    }
    void Cross() const {
        for (int i = 0; i < 9; ++i) {
            Fill(1 + i, 1 + i, 3 + i, 2 + i);
            Fill(8 - i, 1 + i, 10 - i, 2 + i);
        }
    }
    void Refresh() const {
        // A ring open at the top right, with an arrow head on its end.
        static constexpr std::string_view kRing[] = {
            "...xxxx.x..", "..xx..xxx..", ".xx...xxx..", ".x...xxxx..",
            "xx.........", "x..........", "xx.......xx", ".x.......x.",
            ".xx.....xx.", "..xx...xx..", "...xxxxx...",
        };
        for (size_t y = 0; y < std::size(kRing); ++y)
            for (size_t x = 0; x < kRing[y].size(); ++x)
                if (kRing[y][x] == 'x') Fill(int(x), int(y), int(x) + 1, int(y) + 1);
    }
};

void DrawShape(const Pen& p, TNavigateBtn button) {
    switch (button) {
        case TNavigateBtn::nbFirst:
            p.Fill(1, 0, 3, 11);
            p.Triangle(4, +1);
            break;
        case TNavigateBtn::nbPrior:
            p.Triangle(3, +1);
            break;
        case TNavigateBtn::nbNext:
            p.Triangle(8, -1);
            break;
        case TNavigateBtn::nbLast:
            p.Triangle(7, -1);
            p.Fill(8, 0, 10, 11);
            break;
        case TNavigateBtn::nbInsert:
            p.Fill(4, 0, 7, 11);
            p.Fill(0, 4, 11, 7);
            break;
        case TNavigateBtn::nbDelete:
            p.Fill(0, 4, 11, 7);
            break;
        case TNavigateBtn::nbEdit:
            p.UpTriangle();
            break;
        case TNavigateBtn::nbPost:
            p.Check();
            break;
        case TNavigateBtn::nbCancel:
            p.Cross();
            break;
        case TNavigateBtn::nbRefresh:
            p.Refresh();
            break;
    }
}

}  // namespace

void DrawNavigatorGlyph(HDC dc, TNavigateBtn button, const RECT& box, bool enabled,
                        const Scale& scale) {
    const int side = scale(11);
    const int x0 = (box.left + box.right - side) / 2;
    const int y0 = (box.top + box.bottom - side) / 2;
    // System colour brushes are shared and must not be deleted.
    if (enabled) {
        DrawShape(Pen{dc, x0, y0, GetSysColorBrush(COLOR_BTNTEXT), scale}, button);
    } else {
        const int emboss = scale.Stroke(1);
        DrawShape(Pen{dc, x0 + emboss, y0 + emboss, GetSysColorBrush(COLOR_BTNHIGHLIGHT), scale},
                  button);
        DrawShape(Pen{dc, x0, y0, GetSysColorBrush(COLOR_BTNSHADOW), scale}, button);
    }
}

}  // namespace ui
