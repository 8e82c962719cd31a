// A push button of the skin pack's kind. A mouse click presses it, and so
// do Enter and Space while it has the focus (on the key's release). It is
// neither a default nor a cancel button: Enter or Escape elsewhere never
// presses it. Always a tab stop. Drawn by the skin's picture when the skin
// data has it, else plain with the fallback font "Arial", height 14.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "ui/framework/Control.h"
#include "ui/controls/SkinPainter.h"

namespace ui {

class TbsSkinButton : public TWinControl {
public:
    TbsSkinButton();
    ~TbsSkinButton() override;

    void Create(TWinControl& parent, const ControlArgs& args);

    void SetCaption(std::string_view utf8);
    void SetSkinData(SkinPainter* skin);
    void SetSkinDataName(std::string name);

    std::function<void()> OnClick;

    // Presses the button as a click does (OnClick runs).
    void Click();

    // The ButtonState flags it is drawn with now.
    unsigned State() const;

protected:
    LRESULT OnMessage(UINT msg, WPARAM wparam, LPARAM lparam) override;

private:
    class Accessible;  // ui/controls/SkinButtonAccessible.h
    void Paint(HDC dc, const RECT& rect);
    void PaintPlain(HDC dc, const RECT& rect, unsigned state, const std::wstring& caption);
    void Redraw() { InvalidateRect(Hwnd(), nullptr, FALSE); }
    bool Skinned() const;
    // The skin's button font, else the fallback; the one the caption is
    // drawn in, and the one WM_GETFONT answers.
    HFONT CaptionFont() const;
    bool MouseInside(LPARAM lparam) const;

    // One handler per message; each returns the message's result.
    LRESULT OnKeyDown(WPARAM key);
    LRESULT OnKeyUp(WPARAM key);
    LRESULT OnLeftButtonDown();
    LRESULT OnMouseMove(LPARAM lparam);
    LRESULT OnMouseLeave();
    LRESULT OnLeftButtonUp(LPARAM lparam);
    LRESULT OnCaptureChanged();
    void OnKillFocus();  // the default procedure goes on with the message
    LRESULT OnSetText(WPARAM wparam, LPARAM lparam);
    LRESULT OnPaint();

    std::unique_ptr<Accessible> accessible_;
    SkinPainter* skin_ = nullptr;
    std::string skin_name_ = "button";
    WPARAM key_down_ = 0;  // VK_RETURN or VK_SPACE held on the button, else 0
    bool mouse_down_ = false;
    bool mouse_inside_ = false;
    bool hot_ = false;
};

}  // namespace ui
