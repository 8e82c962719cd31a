// The grid's in-place cell editor: a standard EDIT child whose input stops
// at its field's size in ANSI bytes (a double-byte character counts two and
// is never split), and whose navigation keys go to the grid.
#pragma once

#include <string>

#include "ui/Dpi.h"
#include "ui/Window.h"

namespace ui {

class TDBGrid;

class TCellEditor : public Window {
public:
    explicit TCellEditor(TDBGrid& grid) : grid_(grid) {}
    void Create(HWND parent, HFONT font, const Scale& scale);
    // The font at a DPI and the margins of that DPI (an edit control sets
    // its margins anew from a new font).
    void SetFont(HFONT font, const Scale& scale);

    std::string AnsiText() const;
    // Replaces the text without it counting as the user's change.
    void SetAnsiText(const std::string& text);
    void SetLimit(size_t bytes) { limit_ = bytes; }

    // A character the grid hands on (typing while no editor was open).
    void Type(wchar_t ch);
    // True while SetAnsiText runs: its change notification is not the user's.
    bool Updating() const { return updating_; }

protected:
    LRESULT OnMessage(UINT msg, WPARAM wparam, LPARAM lparam) override;

private:
    // The ANSI bytes the text would have with `insert` in place of the
    // selection.
    size_t BytesWith(std::wstring_view insert) const;
    // Whether a typed character may go in (the byte limit, the line ready
    // to be changed).
    bool Accepts(wchar_t ch);
    void Paste();

    TDBGrid& grid_;
    size_t limit_ = 0;
    bool updating_ = false;
};

}  // namespace ui
