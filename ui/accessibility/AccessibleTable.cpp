/*
 * Presents a TableModel as a tree in which the length of a path tells the kind of node: {} is the
 * table, {r} a row and {r, c} a cell, counted from 0. Queries read the model afresh each time, and
 * edits and moves are passed on to it. What is remembered serves the events alone: CursorMoved
 * compares with the row count and focus last told, and EditEnded with the texts that EditBegan
 * kept, so an edit needs both calls in that order.
 */
#include "ui/accessibility/AccessibleTable.h"

namespace ui::accessibility {

// A row outside the table gives no texts instead of an error, so EditBegan may be called for a
// line that does not exist yet.
std::vector<std::wstring> AccessibleTable::RowTexts(int row) const {
    std::vector<std::wstring> texts;
    if (row < 0 || row >= model_.RowCount()) return texts;
    for (int c = 0; c < model_.ColumnCount(); ++c) texts.push_back(model_.CellText(row, c));
    return texts;
}

int AccessibleTable::ChildCount(const Path& node) const {
    switch (node.size()) {
        case 0:
            return model_.RowCount();
        case 1:
            return model_.ColumnCount();
    }
    return 0;
}

long AccessibleTable::Role(const Path& node) const {
    static constexpr long kRoles[] = {ROLE_SYSTEM_TABLE, ROLE_SYSTEM_ROW, ROLE_SYSTEM_CELL};
    // Indexed by depth, so a path must not be longer than two.
    return kRoles[node.size()];
}

std::wstring AccessibleTable::Name(const Path& node) const {
    switch (node.size()) {
        case 0:
            return model_.TableName();
        case 1: {
            std::wstring joined;
            for (const std::wstring& text : RowTexts(node[0])) {
                // Empty cells are left out together with their space: "A", "", "B" becomes "A B".
                if (text.empty()) continue;
                if (!joined.empty()) joined += L' ';
                joined += text;
            }
            return joined;
        }
        case 2:
            return model_.ColumnTitle(node[1]);
    }
    return {};
}

std::optional<std::wstring> AccessibleTable::Value(const Path& node) const {
    // Only cells have a value; a cell without text has an empty value, not none.
    if (node.size() != 2) return std::nullopt;
    return model_.CellText(node[0], node[1]);
}

// The current row and cell are selected even in a disabled grid: the head
// grid's current row is the head being edited.
long AccessibleTable::State(const Path& node) const {
    const bool enabled = model_.Enabled();
    long state = (model_.ReadOnly() ? STATE_SYSTEM_READONLY : 0) |
                 (enabled ? STATE_SYSTEM_FOCUSABLE : STATE_SYSTEM_UNAVAILABLE);
    const bool focus = enabled && model_.HasFocus();
    // The table itself is focused only while there is no current row, which agrees with Focus
    // returning the empty path then.
    if (node.empty()) return state | (focus && model_.CurrentRow() < 0 ? STATE_SYSTEM_FOCUSED : 0);
    if (enabled) state |= STATE_SYSTEM_SELECTABLE;
    if (const RECT bounds = Bounds(node); IsRectEmpty(&bounds)) state |= STATE_SYSTEM_OFFSCREEN;
    // Both the current row and its current cell pass this test, so both are marked selected, and
    // focused while the grid has the focus.
    const bool current =
        node[0] == model_.CurrentRow() && (node.size() == 1 || node[1] == model_.CurrentColumn());
    if (current) state |= STATE_SYSTEM_SELECTED | (focus ? STATE_SYSTEM_FOCUSED : 0);
    return state;
}

RECT AccessibleTable::Bounds(const Path& node) const {
    if (node.empty()) return model_.TableBounds();
    if (node.size() == 2) return model_.CellBounds(node[0], node[1]);
    RECT row{};
    for (int c = 0; c < model_.ColumnCount(); ++c) {
        const RECT cell = model_.CellBounds(node[0], c);
        // UnionRect ignores empty rectangles, so cells without bounds do not stretch the row. If
        // all are empty the row is too, and State calls it offscreen.
        UnionRect(&row, &row, &cell);
    }
    return row;
}

std::optional<Path> AccessibleTable::Focus() const {
    if (!model_.HasFocus()) return std::nullopt;
    // The empty path means that the table itself has the focus, while nullopt above means that the
    // focus is elsewhere.
    if (model_.CurrentRow() < 0) return Path{};
    return Path{model_.CurrentRow(), model_.CurrentColumn()};
}

std::optional<Path> AccessibleTable::Selection() const {
    // Does not ask for the focus: the current cell stays selected when the grid loses it.
    if (model_.CurrentRow() < 0) return std::nullopt;
    return Path{model_.CurrentRow(), model_.CurrentColumn()};
}

std::wstring AccessibleTable::AutomationId(const Path& node) const {
    return node.size() == 2 ? model_.ColumnId(node[1]) : std::wstring();
}

bool AccessibleTable::CanSetValue(const Path& node, const std::wstring& text) const {
    return node.size() == 2 && model_.CanType(node[0], node[1], text);
}

void AccessibleTable::SetValue(const Path& node, const std::wstring& text) {
    // Needs the path of a cell; CanSetValue is the test to make first.
    model_.Type(node[0], node[1], text);
}

void AccessibleTable::Select(const Path& node) {
    // Selecting a row keeps the current column. The path must not be empty.
    model_.MoveTo(node[0], node.size() == 2 ? node[1] : model_.CurrentColumn());
}

void AccessibleTable::CursorMoved(HWND grid) {
    const int rows = model_.RowCount();
    if (rows != told_rows_) {
        // The first call only records the count, as -1 means that nothing was told yet. Later
        // changes are told before the focus event below, which may point into a new row.
        if (told_rows_ >= 0) server_.Notify(grid, EVENT_OBJECT_REORDER);
        told_rows_ = rows;
    }
    const std::optional<Path> focus = Focus();
    // No focus and focus on the table itself both become {}, which is recorded but raises no
    // event.
    const Path now = focus ? *focus : Path{};
    if (now == told_focus_) return;
    told_focus_ = now;
    if (!now.empty()) server_.Notify(grid, EVENT_OBJECT_FOCUS, now);
}

void AccessibleTable::EditBegan(int row) {
    editing_ = RowTexts(row);
}

void AccessibleTable::EditEnded(HWND grid, int row) {
    const std::vector<std::wstring> now = RowTexts(row);
    bool changed = false;
    for (size_t c = 0; c < now.size(); ++c) {
        // Where no old text was kept, the cell counts as changed: for a line that did not exist
        // when editing began, each cell gets an event.
        if (c < editing_.size() && now[c] == editing_[c]) continue;
        server_.Notify(grid, EVENT_OBJECT_VALUECHANGE, {row, int(c)});
        changed = true;
    }
    // The row's name is joined from its cells' texts, so one name event follows however many cells
    // changed.
    if (changed) server_.Notify(grid, EVENT_OBJECT_NAMECHANGE, {row});
    editing_.clear();
}

void AccessibleTable::EditorShown(HWND editor, bool shown) {
    // Sent for the editor's own window and not through server_, because the editor is no node of
    // this tree.
    NotifyWinEvent(shown ? EVENT_OBJECT_SHOW : EVENT_OBJECT_HIDE, editor, OBJID_WINDOW,
                   CHILDID_SELF);
}

}  // namespace ui::accessibility
