#include "ui/grid/rules/GridEditing.h"

#include <algorithm>
#include <iterator>

#include "db/DataSet.h"
#include "db/Field.h"
#include "ui/core/LineActions.h"

namespace ui {

GridEditing::GridEditing(std::vector<std::string> fields, std::function<bool()> confirm_delete)
    : fields_(std::move(fields)), confirm_delete_(std::move(confirm_delete)) {}

void GridEditing::SetDataSet(db::TDataSet* dataset) {
    dataset_ = dataset;
    column_ = 0;
    editor_ = {};
}

// A grid without columns has nothing to edit.
bool GridEditing::Active() const {
    return dataset_ && dataset_->Active() && !fields_.empty();
}

db::TField* GridEditing::ColumnField(int column) const {
    if (!Active() || column < 0 || column >= ColumnCount()) return nullptr;
    return dataset_->FindField(fields_[column]);
}

size_t GridEditing::EditorLimit() const {
    db::TField* field = ColumnField(column_);
    return field ? size_t(field->Size()) : 0;
}

std::string GridEditing::FieldText() const {
    db::TField* field = ColumnField(column_);
    return field ? field->AsString() : std::string();
}

// A new line the user has not typed into. The head code given to a new line
// by the dataset's own handler does not count: the dataset is not Modified
// by it.
bool GridEditing::NewLineUntouched() const {
    return dataset_->State() == db::dsInsert && !dataset_->Modified() && !editor_.modified;
}

// The current line is the last one: nothing follows it.
bool GridEditing::AtEnd() const {
    return IsLastLine(*dataset_);
}

void GridEditing::CloseEditor() {
    editor_.open = false;
    editor_.modified = false;
}

void GridEditing::StoreEditor() {
    if (!editor_.open || !editor_.modified || !Active()) return;
    db::TField* field = ColumnField(column_);
    if (!field) return;
    if (!IsEditing(*dataset_)) EditOrBegin(*dataset_);
    field->SetAsString(editor_.text);
    editor_.modified = false;
    editor_.text = field->AsString();
}

void GridEditing::ToggleEditor() {
    if (editor_.open) {
        CloseEditor();
    } else if (Active()) {
        editor_ = {true, FieldText(), false};
    }
}

bool GridEditing::BeginChange() {
    if (!Active() || !dataset_->CanModify() || !ColumnField(column_)) return false;
    if (!IsEditing(*dataset_)) {
        EditOrBegin(*dataset_);
        if (!editor_.modified) editor_.text = FieldText();
    }
    return true;
}

void GridEditing::EditorChanged(std::string text) {
    editor_.text = std::move(text);
    editor_.modified = true;
}

bool GridEditing::OpenForTyping() {
    if (!BeginChange()) return false;
    if (!editor_.open) editor_ = {true, FieldText(), false};
    return true;
}

void GridEditing::SetColumn(int column) {
    column = std::clamp(column, 0, ColumnCount() - 1);
    if (column == column_) return;
    StoreEditor();
    CloseEditor();
    column_ = column;
}

void GridEditing::LeaveLine() {
    StoreEditor();
    CloseEditor();
    CheckBrowseMode(*dataset_);
}

// The target is the line shown `delta` rows away, taken before the current
// line is left: leaving may remove a new line from the rows shown (cancelled)
// or move it (posted, in the order of a key), so a distance counted
// afterwards would land on another line.
void GridEditing::MoveRows(int delta) {
    if (!Active() || delta == 0) return;
    const int active = dataset_->ActiveRow();
    const long wanted = long(active) + delta;
    const long last = std::max(0, dataset_->DisplayRowCount() - 1);
    const int target = int(std::clamp(wanted, 0L, last));
    const db::TBookmark line = target != active ? dataset_->RowBookmark(target) : 0;
    LeaveLine();
    if (dataset_->BookmarkValid(line)) dataset_->GotoBookmark(line);
    // Asked past the first or last line: the dataset notes that it is at its
    // beginning or end, as a move past it does.
    if (wanted != target) dataset_->MoveBy(delta < 0 ? -1 : 1);
}

// Down arrow, and Tab past the last column: onto the next line, appending
// one at the end; an untouched new line is never followed by another.
void GridEditing::NextRow() {
    if (NewLineUntouched()) {
        CloseEditor();
        if (AtEnd()) return;
        dataset_->Cancel();
        return;
    }
    LeaveLine();
    dataset_->MoveBy(1);
    if (dataset_->Eof() && dataset_->CanModify()) dataset_->Append();
}

// Up arrow, and Shift+Tab before the first column: an untouched new line at
// the end is dropped, which leaves the cursor on the line above it.
void GridEditing::PriorRow() {
    if (NewLineUntouched() && AtEnd()) {
        CloseEditor();
        dataset_->Cancel();
        return;
    }
    LeaveLine();
    dataset_->MoveBy(-1);
}

// What a key does, and whether it is the grid's while the cell editor is
// open (else the editor moves its caret with it).
struct GridEditing::KeyRule {
    GridKey key;
    bool with_editor_open;
    void (*step)(GridEditing& g, int page_rows);
};

const GridEditing::KeyRule* GridEditing::RuleOf(GridKey key) {
    static constexpr KeyRule kRules[] = {
        {GridKey::Tab, true, [](GridEditing& g, int) { g.TabForward(); }},
        {GridKey::ShiftTab, true, [](GridEditing& g, int) { g.TabBack(); }},
        {GridKey::Left, false, [](GridEditing& g, int) { g.SetColumn(g.column_ - 1); }},
        {GridKey::Right, false, [](GridEditing& g, int) { g.SetColumn(g.column_ + 1); }},
        {GridKey::Home, false, [](GridEditing& g, int) { g.SetColumn(0); }},
        {GridKey::End, false, [](GridEditing& g, int) { g.SetColumn(g.ColumnCount() - 1); }},
        {GridKey::Up, true, [](GridEditing& g, int) { g.LineUp(); }},
        {GridKey::Down, true, [](GridEditing& g, int) { g.LineDown(); }},
        {GridKey::PageUp, true, [](GridEditing& g, int rows) { g.MoveRows(-std::max(rows, 1)); }},
        {GridKey::PageDown, true, [](GridEditing& g, int rows) { g.MoveRows(std::max(rows, 1)); }},
        {GridKey::CtrlHome, true, [](GridEditing& g, int) { g.FirstLine(); }},
        {GridKey::CtrlEnd, true, [](GridEditing& g, int) { g.LastLine(); }},
        {GridKey::Insert, true, [](GridEditing& g, int) { g.InsertLine(); }},
        {GridKey::CtrlDelete, true, [](GridEditing& g, int) { g.DeleteCurrentLine(); }},
        {GridKey::Escape, true, [](GridEditing& g, int) { g.UndoEditing(); }},
        {GridKey::F2, false, [](GridEditing& g, int) { g.OpenEditor(); }},
    };
    const auto rule = std::find_if(std::begin(kRules), std::end(kRules),
                                   [key](const KeyRule& r) { return r.key == key; });
    return rule == std::end(kRules) ? nullptr : rule;
}

bool GridEditing::TakesKey(GridKey key) const {
    const KeyRule* rule = RuleOf(key);
    return Active() && rule && (!editor_.open || rule->with_editor_open);
}

bool GridEditing::Key(GridKey key, int page_rows) {
    if (!TakesKey(key)) return false;
    RuleOf(key)->step(*this, page_rows);
    return true;
}

void GridEditing::Enter(const std::function<void(wchar_t& key)>& key_press) {
    StoreEditor();
    wchar_t key = L'\r';
    key_press(key);
    if (key == L'\r') ToggleEditor();
}

// Past the last column onto the next line's first. NextRow throws when the
// post is refused: the cursor stays.
void GridEditing::TabForward() {
    if (column_ < ColumnCount() - 1) {
        SetColumn(column_ + 1);
        return;
    }
    NextRow();
    CloseEditor();
    column_ = 0;
}

// Before the first column onto the line above's last; nothing on the first
// line.
void GridEditing::TabBack() {
    const int last = ColumnCount() - 1;
    if (column_ > 0) {
        SetColumn(column_ - 1);
    } else if (NewLineUntouched() && AtEnd()) {
        PriorRow();
        column_ = last;
    } else if (!IsFirstLine(*dataset_)) {
        PriorRow();
        CloseEditor();
        column_ = last;
    }
}

void GridEditing::LineUp() {
    PriorRow();
    CloseEditor();
}

void GridEditing::LineDown() {
    NextRow();
    CloseEditor();
}

void GridEditing::FirstLine() {
    LeaveLine();
    dataset_->First();
}

void GridEditing::LastLine() {
    LeaveLine();
    dataset_->Last();
}

void GridEditing::InsertLine() {
    if (!dataset_->CanModify()) return;
    LeaveLine();
    dataset_->Insert();
}

void GridEditing::DeleteCurrentLine() {
    CloseEditor();
    DeleteLine(*dataset_, confirm_delete_);
}

// A changed editor gets the field's text back; else a line in edit or
// insert state is cancelled.
void GridEditing::UndoEditing() {
    if (editor_.open && editor_.modified) {
        editor_.text = FieldText();
    } else if (IsEditing(*dataset_)) {
        dataset_->Cancel();
    }
    CloseEditor();
}

void GridEditing::OpenEditor() {
    if (!editor_.open) ToggleEditor();
}

void GridEditing::ClickCell(int row_delta, int column) {
    if (!Active()) return;
    if (row_delta != 0) {
        MoveRows(row_delta);
        CloseEditor();
        column_ = std::clamp(column, 0, ColumnCount() - 1);
    } else {
        SetColumn(column);
    }
}

void GridEditing::Leave() {
    if (!Active()) return;
    if (NewLineUntouched()) {
        dataset_->Cancel();
    } else {
        StoreEditor();
    }
    CloseEditor();
}

void GridEditing::DataChanged() {
    // A line cancelled or posted from outside (the navigator) takes the
    // editor's unstored change with it.
    if (!Active() || !IsEditing(*dataset_)) editor_.modified = false;
    if (editor_.open && !editor_.modified) editor_.text = FieldText();
}

}  // namespace ui
