// The grid's in-place cell editor: a standard EDIT child whose input stops
// at its field's size in ANSI bytes (a double-byte character counts two and
// is never split) and at characters the ANSI code page cannot hold, and
// whose navigation keys go to the grid.
#pragma once

#include <string>

#include "ui/core/Dpi.h"
#include "ui/framework/Window.h"

namespace ui {

// What the editor tells the grid it edits for: keys, characters, focus loss
// and changes about to begin. The grid implements it.
class TCellEditorOwner {
public:
    // A key pressed in the editor; true when the grid took it.
    virtual bool EditorKeyDown(UINT vk) = 0;
    // A character typed into the editor; true when the grid dealt with it
    // (the editor then leaves it alone). The grid may change `ch`.
    virtual bool EditorChar(wchar_t& ch) = 0;
    // The user is about to change the editor's text; false when the line
    // cannot be changed.
    virtual bool EditorAboutToChange() = 0;
    // The editor got the focus, or lost it to `new_focus` (null: to no
    // window of ours).
    virtual void EditorGotFocus() = 0;
    virtual void EditorLostFocus(HWND new_focus) = 0;

protected:
    ~TCellEditorOwner() = default;
};

class TCellEditor : public Window {
public:
    explicit TCellEditor(TCellEditorOwner& owner) : owner_(owner) {}
    void Create(HWND parent, HFONT font, const Scale& scale);
    // The font at a DPI and the margins of that DPI (an edit control sets
    // its margins anew from a new font).
    void SetFont(HFONT font, const Scale& scale);

    std::string AnsiText() const;
    // Replaces the text without it counting as the user's change, selected
    // and shown from its first character.
    void SetAnsiText(const std::string& text);
    void SetLimit(size_t bytes) { limit_ = bytes; }
    // Selects the whole text and scrolls it to its first character; where
    // the text is wider than the editor, on to the caret at its end.
    void SelectAllFromStart();

    // A character the grid hands on (typing while no editor was open).
    void Type(wchar_t ch);
    // The text after a change the user made, as the field may take it:
    // what came round the character filter (an input method writing into
    // the control itself, a foreign window setting its text) is cut to the
    // limit and loses the characters the code page cannot hold.
    std::string TakeChangedText();
    // True while SetAnsiText runs: its change notification is not the user's.
    bool Updating() const { return updating_; }

    // Whether a field can store `ch`: the ANSI code page holds it as itself.
    // Beeps for a character it refuses (once for a surrogate pair).
    static bool Storable(wchar_t ch);

protected:
    LRESULT OnMessage(UINT msg, WPARAM wparam, LPARAM lparam) override;

private:
    // The ANSI bytes the text would have with `insert` in place of the
    // selection.
    size_t BytesWith(std::wstring_view insert) const;
    // Whether a typed character may go in (storable, within the byte limit,
    // the line ready to be changed).
    bool Accepts(wchar_t ch);
    // Whether the character before the selection is a pair's first half.
    bool FollowsHighSurrogate() const;
    // A character typed into the editor: the grid's key rules first.
    void TypeOwn(wchar_t ch, LPARAM lparam);
    void Paste();
    // Input method messages: the committed phrase goes in through the
    // character filter; the composition window sits at the caret.
    bool ImeMessage(UINT msg, WPARAM wparam, LPARAM lparam, LRESULT& result);

    TCellEditorOwner& owner_;
    size_t limit_ = 0;
    bool updating_ = false;
};

}  // namespace ui
