// The keyboard as a user types on it, for the window tests: keys go into the
// system's input (keybd_event, SendInput) and reach the focused window once
// its thread reads them. A test that pumps its own messages passes an
// `after_each_key` that lets each key be handled before the next.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

namespace velmora::test {

inline void KeyDown(BYTE vk) {
    keybd_event(vk, 0, 0, 0);
}
inline void KeyUp(BYTE vk) {
    keybd_event(vk, 0, KEYEVENTF_KEYUP, 0);
}

// One key, with `modifier` (VK_SHIFT, VK_CONTROL, VK_MENU) held when not 0.
inline void Tap(BYTE vk, BYTE modifier = 0) {
    if (modifier) KeyDown(modifier);
    KeyDown(vk);
    KeyUp(vk);
    if (modifier) KeyUp(modifier);
}

// ASCII text through the keys that type it.
inline void TypeKeys(const char* text, const std::function<void()>& after_each_key = {}) {
    for (; *text; ++text) {
        SHORT scan = VkKeyScanW(static_cast<unsigned char>(*text));
        Tap(LOBYTE(scan), (HIBYTE(scan) & 1) ? VK_SHIFT : 0);
        if (after_each_key) after_each_key();
    }
}

// Any text, one UTF-16 unit at a time, as VK_PACKET input (no IME).
inline void TypeUnicode(const std::wstring& text,
                        const std::function<void()>& after_each_key = {}) {
    for (wchar_t ch : text) {
        INPUT in[2] = {};
        in[0].type = in[1].type = INPUT_KEYBOARD;
        in[0].ki.wScan = in[1].ki.wScan = ch;
        in[0].ki.dwFlags = KEYEVENTF_UNICODE;
        in[1].ki.dwFlags = KEYEVENTF_UNICODE | KEYEVENTF_KEYUP;
        SendInput(2, in, sizeof(INPUT));
        if (after_each_key) after_each_key();
    }
}

}  // namespace velmora::test
