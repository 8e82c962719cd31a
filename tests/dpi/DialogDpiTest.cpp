// The dialog in a system-DPI-aware host, run in a Wine prefix whose screen
// has the DPI named by VELMORA_WINE_DPI (96 when unset): every control where
// the designed 96-DPI layout times the scale puts it (the windows by their
// rectangles, the panels, which the dialog paints, by their pixels), fonts
// scaled, a screenshot per DPI, a posted DPI change laid out at each DPI,
// and the skinned panels of a maximised dialog drawn without seams.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "tests/dpi/PanelPixels.h"
#include "tests/dpi/WindowPixels.h"
#include "tests/plugin/HostTest.h"
#include "tests/support/win32/MouseInput.h"
#include "ui/framework/Gdi.h"

namespace velmora::test {
namespace {

int PrefixDpi() {
    const char* dpi = std::getenv("VELMORA_WINE_DPI");
    return dpi && *dpi ? std::atoi(dpi) : 96;
}

// A host that declares itself DPI-aware before it makes a window, as a
// manifest would.
const bool kDpiAware = SetProcessDPIAware() != FALSE;

struct Designed {
    const char* name;
    const wchar_t* class_name;  // nullptr: a panel, drawn by the dialog
    RECT rect;                  // left, top, width, height in the dialog's client area at 96 DPI
    bool skinned = false;       // a panel drawn by the skin, not plain
};

// In the order they are drawn: each panel over its parent.
constexpr Designed kLayout[] = {
    {"bsSkinPanel1", nullptr, {0, 0, 688, 41}, true},
    {"bsSkinPanel4", nullptr, {0, 350, 688, 41}, true},
    {"bsSkinPanel2", nullptr, {0, 41, 17, 309}, true},
    {"bsSkinPanel3", nullptr, {672, 41, 16, 309}, true},
    {"bsSkinPanel5", nullptr, {17, 41, 655, 309}},
    {"bsSkinPanel6", nullptr, {18, 42, 216, 307}},
    {"bsSkinPanel7", nullptr, {234, 42, 437, 307}},
    {"bsSkinPanel8", nullptr, {235, 43, 11, 305}, true},
    {"DBGrid1", L"VelmoraDBGrid", {19, 43, 214, 305}},
    {"DBGrid2", L"VelmoraDBGrid", {246, 43, 424, 305}},
    {"bsSkinButton1", L"VelmoraSkinButton", {592, 8, 75, 25}},
    {"DBNavigator1", L"VelmoraDBNavigator", {280, 358, 380, 25}},
};

double Scaled(int designed, int dpi) {
    return designed * dpi / 96.0;
}

// Within one pixel of the designed length times the scale.
::testing::AssertionResult Near(int actual, int designed, int dpi) {
    if (std::abs(actual - Scaled(designed, dpi)) <= 1.0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << " is not within a pixel of " << designed
                                         << " x " << dpi << "/96 = " << Scaled(designed, dpi);
}

struct Found {
    HWND window = nullptr;
    RECT rect{};  // left, top, width, height in the dialog's client area
};

struct Search {
    HWND dialog;
    const Designed* want;
    int dpi;
    Found found;
    double best = 1e9;
};

double Distance(const RECT& r, const Designed& want, int dpi) {
    const int got[] = {int(r.left), int(r.top), int(r.right), int(r.bottom)};
    const int designed[] = {int(want.rect.left), int(want.rect.top), int(want.rect.right),
                            int(want.rect.bottom)};
    double worst = 0;
    for (int i = 0; i < 4; ++i)
        worst = std::max(worst, std::abs(got[i] - Scaled(designed[i], dpi)));
    return worst;
}

BOOL CALLBACK Closest(HWND child, LPARAM param) {
    auto& s = *reinterpret_cast<Search*>(param);
    if (!IsWindowVisible(child) || ClassOf(child) != s.want->class_name) return TRUE;
    RECT r{};
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, s.dialog, reinterpret_cast<POINT*>(&r), 2);
    RECT box{r.left, r.top, r.right - r.left, r.bottom - r.top};
    if (double d = Distance(box, *s.want, s.dpi); d < s.best) s.best = d, s.found = {child, box};
    return TRUE;
}

// The designed rectangle at `dpi`, rounded, as left, top, right, bottom.
RECT ScaledRect(const Designed& want, int dpi) {
    auto s = [dpi](LONG designed) { return LONG(std::lround(Scaled(designed, dpi))); };
    const RECT& r = want.rect;
    return {s(r.left), s(r.top), s(r.left + r.right), s(r.top + r.bottom)};
}

// The panel `want` where the dialog shows it at `dpi` (nested panels found
// first).
Found ShownPanel(PanelFinder& panels, const Designed& want, int dpi) {
    const std::optional<RECT> r = panels.Find(ScaledRect(want, dpi), want.skinned);
    if (!r) return {};
    return {nullptr, {r->left, r->top, r->right - r->left, r->bottom - r->top}};
}

// The visible control of the class whose rectangle is nearest to where the
// designed layout puts `want` at `dpi`.
Found Nearest(HWND dialog, const Designed& want, int dpi) {
    Search search{dialog, &want, dpi, {}, 1e9};
    EnumChildWindows(dialog, Closest, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

LONG FontHeight(HWND window) {
    auto font = reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0));
    LOGFONTW lf{};
    if (!font || !GetObjectW(font, sizeof lf, &lf)) return 0;
    return lf.lfHeight;
}

HWND Control(HWND dialog, const char* name, int dpi) {
    for (const Designed& d : kLayout)
        if (std::string(d.name) == name) return Nearest(dialog, d, dpi).window;
    return nullptr;
}

// The run of screen points around `at` whose hit test is `hit`, along x
// (`horizontal`) or y.
int HitRun(HWND dialog, POINT at, int hit, bool horizontal) {
    auto hits = [&](int d) {
        POINT p{at.x + (horizontal ? d : 0), at.y + (horizontal ? 0 : d)};
        return SendMessageW(dialog, WM_NCHITTEST, 0, MAKELPARAM(p.x, p.y)) == hit;
    };
    int before = 0, after = 0;
    while (hits(-(before + 1))) ++before;
    while (hits(after + 1)) ++after;
    return before + 1 + after;
}

// The client area, every control's rectangle, the skin frame and its
// caption buttons, and the fonts at `dpi`.
void ExpectLayoutAt(HWND dialog, int dpi) {
    SCOPED_TRACE("laid out at " + std::to_string(dpi) + " DPI");
    RECT client{}, window{};
    GetClientRect(dialog, &client);
    EXPECT_TRUE(Near(client.right, 688, dpi)) << "client width";
    EXPECT_TRUE(Near(client.bottom, 391, dpi)) << "client height";
    PanelFinder panels(dialog, dpi);
    for (auto it = std::rbegin(kLayout); it != std::rend(kLayout); ++it) {
        const Designed& want = *it;
        SCOPED_TRACE(want.name);
        Found found;
        if (want.class_name) {
            found = Nearest(dialog, want, dpi);
            ASSERT_NE(found.window, nullptr);
        } else {
            found = ShownPanel(panels, want, dpi);
            ASSERT_GT(found.rect.right, 0) << "the panel's picture is nowhere near its place";
        }
        EXPECT_TRUE(Near(found.rect.left, want.rect.left, dpi)) << "left";
        EXPECT_TRUE(Near(found.rect.top, want.rect.top, dpi)) << "top";
        EXPECT_TRUE(Near(found.rect.right, want.rect.right, dpi)) << "width";
        EXPECT_TRUE(Near(found.rect.bottom, want.rect.bottom, dpi)) << "height";
    }
    // The skin's frame: 4 pixels at the sides and a caption of 30 at 96 DPI.
    GetWindowRect(dialog, &window);
    POINT origin{0, 0};
    ClientToScreen(dialog, &origin);
    EXPECT_TRUE(Near(origin.x - window.left, 4, dpi)) << "frame's left edge";
    EXPECT_TRUE(Near(origin.y - window.top, 30, dpi)) << "caption";
    const POINT close = FramePoint(dialog, HTCLOSE);
    EXPECT_TRUE(Near(HitRun(dialog, close, HTCLOSE, true), 21, dpi)) << "close button's width";
    EXPECT_TRUE(Near(HitRun(dialog, close, HTCLOSE, false), 18, dpi)) << "close button's height";
    // Both grids and the exit button draw with fonts of height -11 at 96.
    const int font_height = -int(std::lround(Scaled(11, dpi)));
    for (const char* name : {"DBGrid1", "DBGrid2", "bsSkinButton1"}) {
        SCOPED_TRACE(name);
        EXPECT_NEAR(FontHeight(Control(dialog, name, dpi)), font_height, 1);
    }
}

// The line grid's cell editor; none before it first opened.
HWND LineEditor(HWND dialog, int dpi) {
    return FindWindowExW(Control(dialog, "DBGrid2", dpi), nullptr, L"Edit", nullptr);
}

// The line grid's cell editor keeps its text where the cell draws it:
// margins of one designed pixel at the DPI, as the cell text is.
void ExpectEditorMarginsAt(HWND dialog, int dpi) {
    SCOPED_TRACE("the cell editor at " + std::to_string(dpi) + " DPI");
    HWND editor = LineEditor(dialog, dpi);
    ASSERT_NE(editor, nullptr);
    const LRESULT margins = SendMessageW(editor, EM_GETMARGINS, 0, 0);
    EXPECT_EQ(LOWORD(margins), std::lround(Scaled(1, dpi))) << "cell editor's left margin";
    EXPECT_EQ(HIWORD(margins), std::lround(Scaled(1, dpi))) << "cell editor's right margin";
}

// The cell editor's rectangle on the current cell of the line grid shows
// the row height and the column's width.
RECT EditorRect(HWND dialog, int dpi) {
    HWND editor = LineEditor(dialog, dpi);
    RECT r{};
    if (editor && IsWindowVisible(editor)) GetWindowRect(editor, &r);
    return r;
}

// Saves the display as `name`.png (StartScreenshot) and waits until the
// file is complete.
Step SaveScreenshot(const std::string& name) {
    auto file = std::make_shared<std::optional<std::string>>();
    return WaitFor([file, name] {
        if (!*file) *file = StartScreenshot(name);
        return (*file)->empty() || GetFileAttributesA((*file)->c_str()) != INVALID_FILE_ATTRIBUTES;
    });
}

class DialogDpi : public VelmoraHostTest {
protected:
    DialogDpi() {
        db.AddHead("H", std::string("the head"));
        db.AddLine("H", "01", std::string("a"));
        db.AddLine("H", "02", std::string("b"));
        files.SetHead("H");
        // The pointer away from where the dialog shows, wherever an earlier
        // test left it: a button under it would show hot in the screenshots.
        SendMouse(POINT{0, 0});
    }

    Step Close() {
        return Do([] { PostMessageW(Dialog(), WM_CLOSE, 0, 0); });
    }
};

TEST_F(DialogDpi, ScalesTheLayoutFontsAndGridByTheWindowsDpi) {
    ASSERT_TRUE(kDpiAware);
    const int dpi = PrefixDpi();
    ASSERT_EQ(GetDeviceCaps(ui::WindowDC(nullptr).Get(), LOGPIXELSY), dpi)
        << "the prefix's screen DPI";
    RECT line_no{}, line_name{};
    auto outcome =
        Run({WaitForDialog(), Do([dpi] { ExpectLayoutAt(Dialog(), dpi); }), Do([] { Tap(VK_F2); }),
             Do([&] {
                 line_no = EditorRect(Dialog(), dpi);
                 ExpectEditorMarginsAt(Dialog(), dpi);
             }),
             Do([] { Tap(VK_ESCAPE); }), Do([] { Tap(VK_TAB); }), Do([] { Tap(VK_F2); }),
             Do([&] { line_name = EditorRect(Dialog(), dpi); }), Do([] { Tap(VK_ESCAPE); }),
             SaveScreenshot("dialog-dpi" + std::to_string(dpi)), Close()});
    EXPECT_FALSE(outcome.failed) << outcome.message;
    // The editor covers its cell: the column's width, the row less its line.
    EXPECT_TRUE(Near(line_no.right - line_no.left, 23, dpi)) << "LINE_NO's width";
    EXPECT_TRUE(Near(line_name.right - line_name.left, 325, dpi)) << "LINE_NAME's width";
    EXPECT_NEAR(line_no.bottom - line_no.top + 1, Scaled(17, dpi), 1.5) << "row height";
}

// A per-monitor host moves the dialog between screens of other DPIs: the
// system sends WM_DPICHANGED with the rectangle to take, and the dialog lays
// itself out at the new DPI (Wine cannot make a process per-monitor aware,
// so the message is posted here). The cell editor, opened and closed first,
// follows too.
TEST_F(DialogDpi, LaysItselfOutAgainAtEachDpiItIsMovedTo) {
    const int dpis[] = {120, 144, 192, 96};
    RECT suggested[std::size(dpis)]{};
    const int first_dpi = PrefixDpi();
    std::vector<Step> steps{WaitForDialog(), Do([] { Tap(VK_F2); }), WaitFor([first_dpi] {
                                HWND editor = LineEditor(Dialog(), first_dpi);
                                return editor && IsWindowVisible(editor);
                            }),
                            Do([] { Tap(VK_ESCAPE); })};
    for (size_t i = 0; i < std::size(dpis); ++i) {
        const int dpi = dpis[i];
        RECT* rect = &suggested[i];
        steps.push_back(Do([dpi, rect] {
            // The client area and the frame at the new DPI, as the system
            // suggests a rectangle that keeps the window's look; at the
            // screen's top left, where the dialog shows whole at every DPI
            // (its panels are found by their pixels).
            auto s = [dpi](int designed) { return LONG(std::lround(Scaled(designed, dpi))); };
            const LONG width = s(688) + 2 * s(4);
            const LONG height = s(391) + s(30) + s(4);
            *rect = {0, 0, width, height};
            PostMessageW(Dialog(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                         reinterpret_cast<LPARAM>(rect));
        }));
        steps.push_back(Do([dpi, rect] {
            RECT now{};
            GetWindowRect(Dialog(), &now);
            EXPECT_TRUE(EqualRect(&now, rect)) << "the suggested rectangle at " << dpi;
            ExpectLayoutAt(Dialog(), dpi);
            ExpectEditorMarginsAt(Dialog(), dpi);
        }));
    }
    steps.push_back(Close());
    auto outcome = Run(std::move(steps));
    EXPECT_FALSE(outcome.failed) << outcome.message;
}

// The rectangle of `child` in its parent's client coordinates.
RECT ChildRect(HWND child) {
    RECT r{};
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// The size `text` takes in the font `window` draws with, wrapped at `width`.
SIZE TextExtent(HWND window, const std::wstring& text, int width) {
    ui::WindowDC dc(window);
    ui::SelectGuard font(dc.Get(), reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)));
    RECT r{0, 0, width, 0};
    DrawTextW(dc.Get(), text.c_str(), int(text.size()), &r,
              DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    return {r.right, r.bottom};
}

// The delete question: its buttons at the scale, the icon and the text
// side by side, and every text inside its control.
void ExpectConfirmBoxAt(HWND box, int dpi) {
    SCOPED_TRACE("the delete question at " + std::to_string(dpi) + " DPI");
    RECT client{};
    GetClientRect(box, &client);
    for (const wchar_t* caption : {L"OK", L"Cancel"}) {
        HWND button = ChildWithText(box, L"Button", caption);
        ASSERT_NE(button, nullptr);
        const RECT r = ChildRect(button);
        EXPECT_TRUE(Near(r.right - r.left, 75, dpi)) << "button's width";
        EXPECT_TRUE(Near(r.bottom - r.top, 23, dpi)) << "button's height";
        const SIZE text = TextExtent(button, caption, 1000);
        EXPECT_LE(text.cy, r.bottom - r.top) << "the caption's height fits its button";
    }
    HWND icon = nullptr, message = nullptr;
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (ClassOf(child) != L"Static") continue;
        (Text(child).empty() ? icon : message) = child;
    }
    ASSERT_NE(icon, nullptr);
    ASSERT_NE(message, nullptr);
    const RECT icon_rect = ChildRect(icon), text_rect = ChildRect(message);
    RECT overlap{}, inside{};
    EXPECT_FALSE(IntersectRect(&overlap, &icon_rect, &text_rect)) << "the icon beside the text";
    EXPECT_TRUE(IntersectRect(&inside, &icon_rect, &client) && EqualRect(&inside, &icon_rect))
        << "the icon inside the box";
    const SIZE text = TextExtent(message, Text(message), text_rect.right - text_rect.left);
    EXPECT_LE(text.cx, text_rect.right - text_rect.left) << "the question's width fits";
    EXPECT_LE(text.cy, text_rect.bottom - text_rect.top) << "the question's height fits";
}

TEST_F(DialogDpi, AsksToDeleteInABoxLaidOutAtTheDpi) {
    const int dpi = PrefixDpi();
    // The navigator's Delete, the sixth of its ten 38-pixel buttons.
    const POINT designed{280 + 38 * 5 + 38 / 2, 350 + 8 + 25 / 2};
    const POINT delete_button{LONG(std::lround(Scaled(designed.x, dpi))),
                              LONG(std::lround(Scaled(designed.y, dpi)))};
    auto outcome =
        Run({WaitForDialog(), Do([&] { ClickClient(Dialog(), delete_button); }),
             WaitFor([] { return ConfirmBoxWindow() != nullptr; }),
             Do([dpi] { ExpectConfirmBoxAt(ConfirmBoxWindow(), dpi); }),
             SaveScreenshot("confirm-dpi" + std::to_string(dpi)), Do([] { Tap(VK_ESCAPE); }),
             WaitFor([] { return ConfirmBoxWindow() == nullptr; }), Close()});
    EXPECT_FALSE(outcome.failed) << outcome.message;
    EXPECT_EQ(LineCount(), 2u) << "the question was answered Cancel";
}

// No column (row) of a bar's picture may step from its neighbour by more
// than the picture itself steps anywhere when the bar is drawn afresh.
// `part` in the dialog's client coordinates.
void ExpectNoSeams(HWND dialog, const RECT& part, bool across_columns, const char* what) {
    SCOPED_TRACE(what);
    WindowPixels shown = WindowPixels::Of(dialog, part);
    RedrawWindow(dialog, &part, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    WindowPixels fresh = WindowPixels::Of(dialog, part);
    std::vector<int> steps = NeighbourSteps(shown, across_columns);
    std::vector<int> own = NeighbourSteps(fresh, across_columns);
    ASSERT_GT(own.size(), 8u);
    // The outermost lines are the picture's border.
    const int border = 4;
    const int largest = *std::max_element(own.begin() + border, own.end() - border);
    for (size_t i = border; i + border < steps.size(); ++i)
        EXPECT_LE(steps[i], largest) << "a seam between lines " << i << " and " << i + 1;
}

TEST_F(DialogDpi, DrawsTheBarsOfAMaximisedDialogWithoutSeams) {
    const int dpi = PrefixDpi();
    auto s = [dpi](int designed) { return int(std::lround(Scaled(designed, dpi))); };
    int quiet_ticks = 0;
    auto outcome = Run(
        {WaitForDialog(), Do([] { PostMessageW(Dialog(), WM_SYSCOMMAND, SC_MAXIMIZE, 0); }),
         WaitFor([&] { return IsZoomed(Dialog()) && ++quiet_ticks > 3; }), Do([&] {
             RECT client{};
             GetClientRect(Dialog(), &client);
             // The top bar across the client area, above its exit button;
             // the left bar whole, between the top and bottom bars.
             ExpectNoSeams(Dialog(), {0, 0, client.right, s(8)}, true, "top bar");
             ExpectNoSeams(Dialog(), {0, s(41), s(17), client.bottom - s(41)}, false, "left bar");
         }),
         Close()});
    EXPECT_FALSE(outcome.failed) << outcome.message;
}

}  // namespace
}  // namespace velmora::test
