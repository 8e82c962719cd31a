/*
 * Pumps the thread's messages until the caller's condition holds, WM_QUIT arrives or GetMessageW
 * fails.
 */
#include "ui/framework/ModalLoop.h"

namespace ui {

std::optional<int> RunModalLoop(const std::function<bool()>& done,
                                const std::function<bool(const MSG&)>& pretranslate) {
    MSG msg{};
    while (!done()) {
        // BOOL has three outcomes here: zero for WM_QUIT, -1 for failure, otherwise a message.
        BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        if (got == 0) return int(msg.wParam);
        if (got < 0) break;
        if (pretranslate && pretranslate(msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return std::nullopt;
}

}  // namespace ui
