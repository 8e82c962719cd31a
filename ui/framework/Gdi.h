// Move-only owners of GDI resources: device contexts (painting, window and
// memory DCs), GDI objects (fonts, brushes, pens, bitmaps), icons, the guard that
// puts back the object a DC had selected, and an off-screen buffer for
// flicker-free painting.
#pragma once

#include <windows.h>

#include <memory>
#include <type_traits>
#include <utility>

#include "base/UniqueHandle.h"

namespace ui {

struct DeleteGdiObject {
    void operator()(HGDIOBJ object) const noexcept { DeleteObject(object); }
};

// Owns one GDI object (HFONT, HBRUSH, HPEN, HBITMAP, HRGN) and deletes it.
template <typename Handle>
using GdiObject = base::UniqueHandle<Handle, DeleteGdiObject>;

using Font = GdiObject<HFONT>;
using Brush = GdiObject<HBRUSH>;
using Pen = GdiObject<HPEN>;
using Bitmap = GdiObject<HBITMAP>;
using Region = GdiObject<HRGN>;

// Owns an icon loaded at a size of its own (not a shared one) and destroys it.
struct IconDeleter {
    void operator()(HICON icon) const { DestroyIcon(icon); }
};
using Icon = std::unique_ptr<std::remove_pointer_t<HICON>, IconDeleter>;

// A font by face name and height in the VCL's sense: a negative height is
// the character height, a positive one the cell height, both in pixels.
inline Font MakeFont(const wchar_t* face, int height, int weight = FW_NORMAL,
                     BYTE charset = DEFAULT_CHARSET) {
    LOGFONTW lf{};
    lf.lfHeight = height;
    lf.lfWeight = weight;
    lf.lfCharSet = charset;
    lf.lfQuality = DEFAULT_QUALITY;
    lstrcpynW(lf.lfFaceName, face, LF_FACESIZE);
    return Font(CreateFontIndirectW(&lf));
}

// Selects an object into a DC for the guard's lifetime, then puts back the
// one that was selected before. The guard does not own the object.
class SelectGuard {
public:
    SelectGuard(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
    ~SelectGuard() {
        if (previous_) SelectObject(dc_, previous_);
    }
    SelectGuard(const SelectGuard&) = delete;
    SelectGuard& operator=(const SelectGuard&) = delete;

private:
    HDC dc_;
    HGDIOBJ previous_;
};

// BeginPaint/EndPaint for one WM_PAINT.
struct EndPaintOf {
    HWND hwnd = nullptr;
    PAINTSTRUCT paint{};
    void operator()(HDC) const noexcept { EndPaint(hwnd, &paint); }
};
class PaintDC : public base::UniqueHandle<HDC, EndPaintOf> {
public:
    explicit PaintDC(HWND hwnd) : UniqueHandle(Begin(hwnd)) {}
    const RECT& Dirty() const { return GetDeleter().paint.rcPaint; }

private:
    static UniqueHandle Begin(HWND hwnd) {
        EndPaintOf end{hwnd};
        HDC dc = BeginPaint(hwnd, &end.paint);
        return UniqueHandle(dc, end);
    }
};

// GetDC/ReleaseDC (GetWindowDC when `whole_window`, for the non-client area).
struct ReleaseDCOf {
    HWND hwnd = nullptr;
    void operator()(HDC dc) const noexcept { ReleaseDC(hwnd, dc); }
};
class WindowDC : public base::UniqueHandle<HDC, ReleaseDCOf> {
public:
    explicit WindowDC(HWND hwnd, bool whole_window = false)
        : UniqueHandle(whole_window ? GetWindowDC(hwnd) : GetDC(hwnd), ReleaseDCOf{hwnd}) {}
};

// CreateCompatibleDC/DeleteDC.
struct DeleteMemoryDC {
    void operator()(HDC dc) const noexcept { DeleteDC(dc); }
};
class MemoryDC : public base::UniqueHandle<HDC, DeleteMemoryDC> {
public:
    explicit MemoryDC(HDC compatible_with) : UniqueHandle(CreateCompatibleDC(compatible_with)) {}
};

// A memory DC with a bitmap of its own selected into it, so that what is
// drawn on the DC lands in the bitmap. The bitmap is selected out again
// before it is deleted.
class BitmapDC {
public:
    BitmapDC(HDC compatible_with, Bitmap bitmap)
        : dc_(compatible_with), bitmap_(std::move(bitmap)), select_(dc_.Get(), bitmap_.Get()) {}

    HDC Get() const { return dc_.Get(); }

private:
    MemoryDC dc_;
    Bitmap bitmap_;
    SelectGuard select_;
};

// Paints into a bitmap the size of `area` and copies it to `target` when it
// goes out of scope, so a control's background and content appear at once.
// Draw through Dc() in the target's own coordinates.
class OffscreenBuffer {
public:
    OffscreenBuffer(HDC target, const RECT& area)
        : target_(target),
          area_(area),
          memory_(target, Bitmap(CreateCompatibleBitmap(target, Width(), Height()))) {
        SetWindowOrgEx(memory_.Get(), area.left, area.top, nullptr);
    }
    ~OffscreenBuffer() {
        SetWindowOrgEx(memory_.Get(), 0, 0, nullptr);
        BitBlt(target_, area_.left, area_.top, Width(), Height(), memory_.Get(), 0, 0, SRCCOPY);
    }
    OffscreenBuffer(const OffscreenBuffer&) = delete;
    OffscreenBuffer& operator=(const OffscreenBuffer&) = delete;

    HDC Dc() const { return memory_.Get(); }

private:
    int Width() const { return area_.right - area_.left; }
    int Height() const { return area_.bottom - area_.top; }

    HDC target_;
    RECT area_;
    BitmapDC memory_;
};

// Answers WM_PAINT for `hwnd`: `paint(dc, client, dirty)` draws the client
// area off screen, which then appears in one copy, without flicker. Only
// what was invalidated is copied: a painter may leave out what lies wholly
// outside `dirty`.
template <typename PaintFn>
void PaintBuffered(HWND hwnd, PaintFn&& paint) {
    PaintDC target(hwnd);
    RECT client{};
    GetClientRect(hwnd, &client);
    OffscreenBuffer buffer(target.Get(), client);
    paint(buffer.Dc(), client, target.Dirty());
}

}  // namespace ui
