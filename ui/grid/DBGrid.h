// TDBGrid: our data grid, a window of its own bound to a data source. It
// shows the fields of its columns, one row per record, with a title row and
// an indicator column; the editing rules live in GridEditing, this
// window draws and forwards input.
//
//   DBGrid2.Create(bsSkinPanel7, {.control = {.align = alClient},
//                                 .data_source = &DS_Sub,
//                                 .columns = {{"LINE_NO", 23}, {"LINE_NAME", 325}}});
//   DBGrid2.OnKeyPress = [this](TDBGrid& sender, wchar_t& key) { DBGrid2KeyPress(sender, key); };
//   DBGrid1.Create(bsSkinPanel6, {.control = {.align = alClient, .enabled = false},
//                                 .data_source = &DS_Master,
//                                 .columns = {{"HEAD_NO"}, {"HEAD_NAME", 130}}});
//
// Enter-as-Tab is the key-press handler's: on '\r' it injects one Tab
// key-down (keybd_event(VK_TAB, 0, 0, 0)) and leaves the character alone;
// the grid handles the Enter, then the Tab arrives as a message of its own.
#pragma once

#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "db/DataSource.h"
#include "ui/framework/Control.h"
#include "ui/grid/CellEditor.h"
#include "ui/grid/CellTip.h"
#include "ui/grid/rules/GridEditing.h"

namespace ui {

struct TColumn {
    std::string field_name;
    // Pixels at 96 DPI as defined, at the grid's DPI once created; 0: from
    // the field's display width and the font.
    int width = 0;
};

struct DBGridArgs {
    ControlArgs control{};                   // a grid is always a tab stop
    db::TDataSource* data_source = nullptr;  // not owned
    std::vector<TColumn> columns{};
    // Asked before Ctrl+Delete deletes a line; default: the standard question.
    std::function<bool()> confirm_delete{};
};

class TDBGrid : public TWinControl, private TCellEditorOwner {
public:
    TDBGrid();
    ~TDBGrid() override;

    void Create(TWinControl& parent, DBGridArgs args);

    // Every character typed while the grid or its editor has the focus. For
    // Enter it runs after an open editor's text went into the field and
    // before the editor is toggled. The handler may change the character;
    // 0 swallows it.
    std::function<void(TDBGrid& sender, wchar_t& key)> OnKeyPress;

    db::TDataSource* DataSource() const;
    GridEditing& Editing() { return editing_; }
    // The cell editor's window; none before it first opened.
    HWND EditorHwnd() const { return editor_.Hwnd(); }
    int ColumnWidth(int column) const;
    int RowHeight() const { return row_height_; }
    // A data cell (display row, column) in client coordinates; the
    // indicator for column -1.
    RECT CellRect(int row, int column) const;
    int TopRow() const { return top_row_; }
    int VisibleRows() const;
    // The tooltip that shows a cut cell's whole text; none before the first.
    HWND TipHwnd() const { return tip_.Hwnd(); }

protected:
    LRESULT OnMessage(UINT msg, WPARAM wparam, LPARAM lparam) override;
    void ScaleChanged(const Scale& old) override;
    void DisabledMouseMove(POINT at) override { TipAt(at); }

private:
    class Link;
    class Accessible;  // ui/grid/DBGridAccessible.h
    struct Cell {
        int row;     // display row
        int column;  // -1: the indicator, or right of the last column
    };

    static constexpr int kIndicatorWidth = 11;  // at 96 DPI
    int IndicatorWidth() const { return Scaling()(kIndicatorWidth); }

    // What the cell editor tells the grid.
    bool EditorKeyDown(UINT vk) override { return KeyDown(vk); }
    bool EditorChar(wchar_t& ch) override { return KeyPress(ch, true); }
    bool EditorAboutToChange() override;
    void EditorGotFocus() override { focused_ = true; }
    void EditorLostFocus(HWND new_focus) override { FocusLost(new_focus); }

    // The cell editor, its window made if it has none yet.
    TCellEditor& CellEditor();
    bool IsEditor(HWND window) const { return window && window == editor_.Hwnd(); }

    void Run(const std::function<void()>& step, bool take_focus = true);
    bool KeyDown(UINT vk);
    void FocusLost(HWND new_focus);
    bool LineEditable();
    bool KeyPress(wchar_t ch, bool from_editor);
    // Input method messages to the grid itself; true when it took one.
    bool ImeMessage(UINT msg, LPARAM lparam);
    // Into the grid (or its open editor) from wherever the focus is.
    void TakeFocus();
    // The data cell at a point of the client area; none on the title row
    // and below the last row.
    std::optional<Cell> CellAt(int x, int y) const;
    void MouseDown(int x, int y);
    // The tooltip for the mouse at `at`: the whole text of a cut cell
    // there, else none.
    void TipAt(POINT at);
    // Follows the mouse while the tooltip is shown: the grid may not hear
    // it leave (another window, or the parent of a disabled grid, gets the
    // mouse then).
    void FollowTip();
    // Whether `text` is cut in `cell` (drawn with an ellipsis).
    bool TextCut(const std::wstring& text, const RECT& cell) const;
    int SizingColumn(int x, int y) const;
    void ScrollBy(int rows);
    // Handlers of the window's messages.
    LRESULT OnPaint();
    bool ShowSizingCursor();
    LRESULT OnMouseMove(LPARAM lparam);
    LRESULT OnSizingEnd();
    LRESULT OnVScroll(WPARAM wparam);
    LRESULT OnCommand(WPARAM wparam, LPARAM lparam);
    LRESULT OnSetFocus();
    LRESULT OnKillFocus(HWND new_focus);
    LRESULT OnPostedFollow();
    void Paint(HDC dc, const RECT& client);
    void PaintIndicator(HDC dc, const RECT& cell, int row) const;
    // The font of the cells and titles.
    HGDIOBJ CellFont() const { return Font() ? Font() : GetStockObject(DEFAULT_GUI_FONT); }
    void MeasureColumns();
    int DefaultColumnWidth(HDC dc, const db::TField& field) const;
    // Brings the window in step with the editing state: the cursor in view,
    // the scroll bar, the editor window, the picture, accessibility told.
    // `take_focus`: the editor gets the focus when it opens and the grid gets
    // it back when it closes.
    void FollowEditing(bool take_focus = true);
    void KeepCursorInView();
    void SetScrollBar();
    void PlaceEditor(bool take_focus);
    void RepaintIfMoved();
    // FollowEditing in the next turn of the loop, once however often asked;
    // at once while the grid is not shown; at the end of a step of Run (or
    // at a paint before it, in a message loop run by the step).
    void PostFollowEditing();
    // The whole client area painted again; asked once between two paints,
    // each ask being a call into the system.
    void InvalidatePicture();
    int ActiveRow() const;
    int RowCount() const;

    std::unique_ptr<Link> link_;
    std::unique_ptr<Accessible> accessible_;
    GridEditing editing_;
    TCellEditor editor_;
    CellTip tip_;
    std::vector<TColumn> columns_;
    struct Sizing {
        int column = -1;  // the column whose width a title drag changes
        int x = 0;        // where the drag began
        int width = 0;    // the width it began with
    } sizing_;
    // The font and DPI the row height was measured at.
    struct Measured {
        LOGFONTW font{};
        int dpi = 0;
        bool operator==(const Measured& other) const {
            return dpi == other.dpi && std::memcmp(&font, &other.font, sizeof font) == 0;
        }
    } measured_;
    int row_height_ = 18;
    int top_row_ = 0;
    bool follow_posted_ = false;
    // The grid or its editor has the focus, as their focus messages tell:
    // asking the system is a call into it at every move of the cursor.
    bool focused_ = false;
    bool in_step_ = false;          // inside a step that Run follows when it ends
    bool follow_due_ = false;       // a change heard inside that step
    bool picture_invalid_ = false;  // the whole client area waits for a paint
    // What the last picture and the scroll bar showed of the cursor and the
    // scrolling.
    struct Shown {
        int top_row = -1, active_row = -1, column = -1, rows = -1, visible_rows = -1;
        bool editor_open = false;
        bool operator==(const Shown&) const = default;
    } shown_;
};

}  // namespace ui
