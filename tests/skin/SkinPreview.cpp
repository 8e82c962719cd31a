// skin_preview [SECONDS] [menu]: the skinned frame on a window laid out like the
// maintenance dialog (five skinned bars, the plain centre panels, the exit
// button), shown for a screenshot of the look. With "menu" the system menu
// is opened as well.
#include <cstdlib>
#include <cstring>

#include "SkinTestWindow.h"

namespace {

class Preview : public velmora::test::SkinnedWindow {
protected:
    LRESULT OnMessage(UINT msg, WPARAM wparam, LPARAM lparam) override {
        if (msg != WM_PAINT) return SkinnedWindow::OnMessage(msg, wparam, lparam);
        ui::PaintDC paint(Hwnd());
        HDC dc = paint.Get();
        const RECT skinned[] = {{0, 0, 688, 41},
                                {0, 41, 17, 350},
                                {672, 41, 688, 350},
                                {0, 350, 688, 391},
                                {234, 42, 245, 349}};
        RECT centre{17, 41, 672, 350};
        FillRect(dc, &centre, GetSysColorBrush(COLOR_BTNFACE));
        for (RECT plain : {centre, RECT{18, 42, 234, 349}, RECT{234, 42, 671, 349}})
            DrawEdge(dc, &plain, BDR_RAISEDINNER, BF_RECT);
        for (const RECT& r : skinned) data.PaintPanel(dc, r, "panel", ui::Scale());
        RECT grid1{19, 43, 233, 348}, grid2{245, 43, 670, 348};
        FillRect(dc, &grid1, GetSysColorBrush(COLOR_WINDOW));
        FillRect(dc, &grid2, GetSysColorBrush(COLOR_WINDOW));
        data.PaintButton(dc, {592, 8, 667, 33}, ui::kButtonNormal, L"離開", "button", ui::Scale());
        data.PaintButton(dc, {280, 358, 355, 383}, ui::kButtonHot, L"hot", "button", ui::Scale());
        data.PaintButton(dc, {360, 358, 435, 383}, ui::kButtonPressed, L"down", "button",
                         ui::Scale());
        data.PaintButton(dc, {440, 358, 515, 383}, ui::kButtonDisabled, L"disabled", "button",
                         ui::Scale());
        return 0;
    }
};

// The open menu runs a loop of its own; the preview ends from inside it.
void CALLBACK EndPreview(HWND, UINT, UINT_PTR, DWORD) {
    ExitProcess(0);
}

}  // namespace

int main(int argc, char** argv) {
    try {
        Preview window;
        window.Open(skin::biSystemMenu | skin::biMinimize | skin::biMaximize | skin::biRollUp);
        int seconds = argc > 1 ? std::atoi(argv[1]) : 5;
        SetTimer(nullptr, 0, UINT(1000 * seconds), &EndPreview);
        if (argc > 2 && std::strcmp(argv[2], "menu") == 0) {
            window.on_timer = [&] {
                RECT r;
                GetWindowRect(window.Hwnd(), &r);
                velmora::test::SendMouse(
                    {r.left + 460, r.top + 30 + 2 + 22 * 3 + 11});  // over Ro&llUp
                window.skin_form.ShowSystemMenu({r.left + 400, r.top + 30});
            };
            SetTimer(window.Hwnd(), 1, 200, nullptr);
        }
        velmora::test::PumpUntil([] { return false; }, DWORD(1000 * seconds + 1000));
        return 0;
    } catch (const std::exception& e) {
        MessageBoxA(nullptr, e.what(), "skin_preview", MB_OK);
        return 1;
    }
}
