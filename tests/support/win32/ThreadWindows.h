// The windows a test finds on its own thread: top-level windows by class
// and caption, and the children of one by class and text.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace velmora::test {

std::wstring ClassOf(HWND window);
// A visible top-level window of this thread of `class_name` whose caption
// is `title`, or nullptr; nullptr for either: any.
HWND ThreadWindow(const wchar_t* class_name, const wchar_t* title = nullptr);
// The texts of the children of `parent` of `class_name`, in z order.
std::vector<std::wstring> ChildTexts(HWND parent, const wchar_t* class_name);
HWND ChildWithText(HWND parent, const wchar_t* class_name, const std::wstring& text);

}  // namespace velmora::test
