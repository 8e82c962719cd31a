// Move-only owners of GDI resources: device contexts (painting, window and
// memory DCs), GDI objects (fonts, brushes, pens, bitmaps), icons, the guard that
// puts back the object a DC had selected, and an off-screen buffer for
// flicker-free painting.
#pragma once

#include <windows.h>

#include <memory>
#include <type_traits>
#include <utility>

namespace ui {

// Owns one GDI object (HFONT, HBRUSH, HPEN, HBITMAP, HRGN) and deletes it.
template <typename Handle>
class GdiObject {
public:
    GdiObject() = default;
    explicit GdiObject(Handle handle) : handle_(handle) {}
    ~GdiObject() { Reset(); }
    GdiObject(GdiObject&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    GdiObject& operator=(GdiObject&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, nullptr);
        }
        return *this;
    }
    GdiObject(const GdiObject&) = delete;
    GdiObject& operator=(const GdiObject&) = delete;

    Handle Get() const { return handle_; }
    explicit operator bool() const { return handle_ != nullptr; }
    void Reset(Handle handle = nullptr) {
        if (handle_) DeleteObject(handle_);
        handle_ = handle;
    }

private:
    Handle handle_ = nullptr;
};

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
inline Font MakeFont(const wchar_t* face, int height, int weight = FW_NORMAL) {
    LOGFONTW lf{};
    lf.lfHeight = height;
    lf.lfWeight = weight;
    lf.lfCharSet = DEFAULT_CHARSET;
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
class PaintDC {
public:
    explicit PaintDC(HWND hwnd) : hwnd_(hwnd) { dc_ = BeginPaint(hwnd, &ps_); }
    ~PaintDC() {
        if (hwnd_) EndPaint(hwnd_, &ps_);
    }
    PaintDC(PaintDC&& other) noexcept
        : hwnd_(std::exchange(other.hwnd_, nullptr)), dc_(other.dc_), ps_(other.ps_) {}
    PaintDC& operator=(PaintDC&&) = delete;
    PaintDC(const PaintDC&) = delete;
    PaintDC& operator=(const PaintDC&) = delete;

    HDC Get() const { return dc_; }
    const RECT& Dirty() const { return ps_.rcPaint; }

private:
    HWND hwnd_;
    HDC dc_ = nullptr;
    PAINTSTRUCT ps_{};
};

// GetDC/ReleaseDC (GetWindowDC when `whole_window`, for the non-client area).
class WindowDC {
public:
    explicit WindowDC(HWND hwnd, bool whole_window = false)
        : hwnd_(hwnd), dc_(whole_window ? GetWindowDC(hwnd) : GetDC(hwnd)) {}
    ~WindowDC() {
        if (dc_) ReleaseDC(hwnd_, dc_);
    }
    WindowDC(WindowDC&& other) noexcept
        : hwnd_(other.hwnd_), dc_(std::exchange(other.dc_, nullptr)) {}
    WindowDC& operator=(WindowDC&&) = delete;
    WindowDC(const WindowDC&) = delete;
    WindowDC& operator=(const WindowDC&) = delete;

    HDC Get() const { return dc_; }

private:
    HWND hwnd_;
    HDC dc_;
};

// CreateCompatibleDC/DeleteDC.
class MemoryDC {
public:
    explicit MemoryDC(HDC compatible_with) : dc_(CreateCompatibleDC(compatible_with)) {}
    ~MemoryDC() {
        if (dc_) DeleteDC(dc_);
    }
    MemoryDC(MemoryDC&& other) noexcept : dc_(std::exchange(other.dc_, nullptr)) {}
    MemoryDC& operator=(MemoryDC&&) = delete;
    MemoryDC(const MemoryDC&) = delete;
    MemoryDC& operator=(const MemoryDC&) = delete;

    HDC Get() const { return dc_; }

private:
    HDC dc_;
};

// Paints into a bitmap the size of `area` and copies it to `target` when it
// goes out of scope, so a control's background and content appear at once.
// Draw through Dc() in the target's own coordinates.
class OffscreenBuffer {
public:
    OffscreenBuffer(HDC target, const RECT& area)
        : target_(target),
          area_(area),
          memory_(target),
          bitmap_(CreateCompatibleBitmap(target, Width(), Height())),
          select_(memory_.Get(), bitmap_.Get()) {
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
    MemoryDC memory_;
    Bitmap bitmap_;
    SelectGuard select_;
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
