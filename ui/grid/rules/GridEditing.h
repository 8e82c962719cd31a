// The line grid's editing rules: what each key, a click on another row or
// cell, and the focus leaving the grid do to the bound dataset. Portable, so
// the rules are tested without a window; ui/grid/DBGrid draws and forwards input.
//
// The cell editor is modelled here (open or not, its text, whether it holds a
// change not yet stored into the field); the window keeps an EDIT control in
// step with it after every call.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace db {
class TDataSet;
class TField;
}  // namespace db

namespace ui {

enum class GridKey {
    Tab,
    ShiftTab,
    Left,
    Right,
    Up,
    Down,
    PageUp,
    PageDown,
    Home,
    End,
    CtrlHome,
    CtrlEnd,
    Insert,
    CtrlDelete,
    Escape,
    F2,
};

// The cell editor as the rules see it (the window is ui::TCellEditor).
struct EditorState {
    bool open = false;
    std::string text;       // ANSI text shown in the editor
    bool modified = false;  // typed, not yet stored into the field
};

class GridEditing {
public:
    // `fields`: the column's field names, left to right. `confirm_delete`
    // asks the user before Ctrl+Delete deletes a line.
    GridEditing(std::vector<std::string> fields, std::function<bool()> confirm_delete);

    void SetDataSet(db::TDataSet* dataset);  // not owned; null when unbound
    db::TDataSet* DataSet() const { return dataset_; }
    bool Active() const;

    int Column() const { return column_; }
    int ColumnCount() const { return int(fields_.size()); }
    db::TField* ColumnField(int column) const;  // null when unbound or missing
    const EditorState& Editor() const { return editor_; }
    // Bytes the current cell's editor may hold: its field's size.
    size_t EditorLimit() const;

    // Whether `key` is the grid's now: false while unbound, and for the keys
    // an open editor keeps (it moves its caret with them).
    bool TakesKey(GridKey key) const;
    // A key of the grid or of its open editor. False when the key is not one
    // of the grid's (the editor then handles it itself). `page_rows`: how
    // far the page keys move. Errors (a refused post) propagate; the cursor
    // stays where it was.
    bool Key(GridKey key, int page_rows = 1);

    // Enter: an open editor's changed text goes into the field, then the
    // key-press event sees the character (it may change it; 0 swallows it),
    // then a '\r' left over opens the editor on the current cell or closes it.
    void Enter(const std::function<void(wchar_t& key)>& key_press);
    // An open editor's changed text goes into the field.
    void StoreEditor();
    // Opens the editor on the current cell unless it is open (F2, a click on
    // the current cell).
    void OpenEditor();

    // The user is about to change the editor's text: puts the line into edit
    // state (beginning a line in an empty dataset). False when it can't.
    bool BeginChange();
    // The editor's text after the user changed it.
    void EditorChanged(std::string text);
    // A printable character typed while no editor is open: opens it. The
    // window then hands the character to the editor.
    bool OpenForTyping();

    void ClickCell(int row_delta, int column);           // mouse on a data cell
    void FocusColumn(int column) { SetColumn(column); }  // a field asked for the focus
    void MoveRows(int delta);                            // any other move between lines
    void Leave();                                        // the focus leaves the grid

    // The dataset moved or changed by itself (navigator, refetch): an editor
    // without a pending change shows the new field value.
    void DataChanged();

private:
    bool NewLineUntouched() const;
    bool AtEnd() const;
    void SetColumn(int column);
    void CloseEditor();
    void LeaveLine();  // posts a changed line, cancels an untouched one
    void NextRow();
    void PriorRow();
    void ToggleEditor();  // open on the current cell, or close
    std::string FieldText() const;

    // What the keys do (Key looks them up).
    struct KeyRule;
    static const KeyRule* RuleOf(GridKey key);
    void TabForward();
    void TabBack();
    void LineUp();
    void LineDown();
    void FirstLine();
    void LastLine();
    void InsertLine();
    void DeleteCurrentLine();
    void UndoEditing();

    std::vector<std::string> fields_;
    std::function<bool()> confirm_delete_;
    db::TDataSet* dataset_ = nullptr;
    int column_ = 0;
    EditorState editor_;
};

}  // namespace ui
