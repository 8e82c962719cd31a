// The dataset's editing: the edit buffer, insert and edit states, post,
// cancel and delete, and the browse-mode check controls run before the
// record is left.
#include <algorithm>

#include "base/Text.h"
#include "db/DataSet.h"
#include "db/DatabaseError.h"

namespace db {

// The active check comes first because CanModify() is false for a closed dataset too, which would
// otherwise be reported as read-only.
void TDataSet::CheckCanModifyData() const {
    CheckActive();
    if (!CanModify()) Error("Cannot modify a read-only dataset");
}

void TDataSet::Append() {
    BeginInsert(true);
}
void TDataSet::Insert() {
    BeginInsert(false);
}

// Any open record is posted or cancelled first. The new one then lives only in buffer_, with
// cursor_ as its display position; rows_ does not change until Post.
void TDataSet::BeginInsert(bool append) {
    CheckBrowseMode();
    CheckCanModifyData();
    Call(BeforeInsert);
    Call(BeforeScroll);
    cursor_before_insert_ = cursor_;
    // Append shows the record after the last row: with 5 rows the position is 5. Insert takes the
    // current row's place, and max turns the -1 of an empty dataset into 0.
    cursor_ = append ? RecordCount() : std::max(cursor_, 0);
    buffer_ = TRecord{0, TRowValues(columns_.size())};
    assigned_.assign(columns_.size(), false);
    bof_ = eof_ = false;
    SetState(dsInsert);
    try {
        // Called in dsInsert with the buffer ready, so the handler can assign defaults. If it
        // throws, the insert is taken back and the dataset returns to browsing before the
        // exception goes on.
        Call(OnNewRecord);
    } catch (...) {
        DropEditBuffer();
        RestoreCursorAfterInsert();
        SetState(dsBrowse);
        DataEvent(deDataSetChange);
        throw;
    }
    // What the new-record handler set is a default, not the user's input.
    modified_ = false;
    DataEvent(deDataSetChange);
    Call(AfterInsert);
    Call(AfterScroll);
}

void TDataSet::Edit() {
    if (state_ == dsEdit || state_ == dsInsert) return;
    CheckActive();
    if (rows_.Empty()) {
        Append();
        return;
    }
    CheckCanModifyData();
    Call(BeforeEdit);
    // A copy: the stored row keeps its old values until Post, so Cancel has only to drop the
    // buffer.
    buffer_ = rows_.Record(static_cast<size_t>(cursor_));
    assigned_.assign(columns_.size(), false);
    modified_ = false;
    SetState(dsEdit);
    DataEvent(deRecordChange);
    Call(AfterEdit);
}

void TDataSet::CheckRequiredFields() {
    for (const auto& field : fields_) {
        // A field without a column has a negative column_, which must not reach the index below.
        if (!field->Required() || field->ReadOnly() || field->column_ < 0) continue;
        if (buffer_.values[static_cast<size_t>(field->column_)]) continue;
        field->FocusControl();
        throw EDatabaseError(text::Format("Field '%s' must have a value", {field->DisplayLabel()}));
    }
}

void TDataSet::Post() {
    CheckActive();
    if (state_ != dsEdit && state_ != dsInsert) return;
    // The controls hand over their input before BeforePost and the required check, so both see the
    // complete record.
    UpdateRecord();
    DataEvent(deCheckBrowseMode);
    Call(BeforePost);
    CheckRequiredFields();
    // The change is recorded before the rows take it, and what could fail
    // for want of memory comes before both: a failure leaves the record open
    // as the user left it.
    if (state_ == dsInsert) {
        const int position = SortedPosition(buffer_.values, cursor_);
        rows_.Reserve();
        // The buffer's own id is still 0 during an insert, so the record is reported under the id
        // from NextId().
        RecordInserted(TRecord{rows_.NextId(), buffer_.values}, assigned_);
        rows_.Insert(static_cast<size_t>(position), std::move(buffer_.values));
        cursor_ = position;
    } else {
        const TRecord before = rows_.Record(static_cast<size_t>(cursor_));
        RecordModified(before, buffer_);
        rows_.Update(static_cast<size_t>(cursor_), std::move(buffer_.values));
        // The new values may sort elsewhere; the cursor follows the row to its new index.
        cursor_ = Reposition(cursor_);
    }
    DropEditBuffer();
    bof_ = eof_ = false;
    SetState(dsBrowse);
    DataEvent(deDataSetChange);
    Call(AfterPost);
}

void TDataSet::DropEditBuffer() {
    buffer_ = TRecord{};
    assigned_.clear();
    modified_ = false;
}

void TDataSet::RestoreCursorAfterInsert() {
    // The saved index can lie past the end after ReopenRecord took a row out: with the last of 5
    // rows erased, 4 is saved and min(4, 3) gives 3. On an empty dataset the result is -1, no
    // current record.
    cursor_ = std::min(cursor_before_insert_, RecordCount() - 1);
    if (cursor_ < 0 && !rows_.Empty()) cursor_ = 0;
}

void TDataSet::Cancel() {
    if (state_ != dsEdit && state_ != dsInsert) return;
    Call(BeforeCancel);
    bool wasInsert = state_ == dsInsert;
    DropEditBuffer();
    if (wasInsert) RestoreCursorAfterInsert();
    bof_ = eof_ = rows_.Empty();
    SetState(dsBrowse);
    DataEvent(deDataSetChange);
    Call(AfterCancel);
    if (wasInsert) Call(AfterScroll);
}

void TDataSet::Delete() {
    CheckActive();
    if (state_ == dsInsert) {
        Cancel();
        return;
    }
    if (rows_.Empty()) Error("Cannot perform this operation on an empty dataset");
    CheckCanModifyData();
    DataEvent(deCheckBrowseMode);
    Call(BeforeDelete);
    Call(BeforeScroll);
    // A record in edit is discarded, not posted: what RecordDeleted gets below is the stored row
    // without the unposted changes.
    DropEditBuffer();
    const int position = cursor_;
    // Recorded first: should that fail, the row is still there.
    RecordDeleted(rows_.Record(static_cast<size_t>(position)), position);
    rows_.Erase(static_cast<size_t>(position));
    // The next row moves up into the gap and becomes current. Deleting the last of 3 rows moves
    // the cursor from 2 to 1; deleting the only row leaves -1.
    cursor_ = std::min(cursor_, RecordCount() - 1);
    bof_ = eof_ = rows_.Empty();
    SetState(dsBrowse);
    DataEvent(deDataSetChange);
    try {
        Call(AfterDelete);
    } catch (...) {
        Call(AfterScroll);  // the row is gone and the cursor moved, whatever the handler says
        throw;
    }
    Call(AfterScroll);
}

// The user's values are first copied out of the row into `reopened`, which becomes the edit
// buffer, while the row itself goes back to `stored` or is erased. An unknown bookmark changes
// nothing.
void TDataSet::ReopenRecord(TBookmark row, TRowValues* stored, std::vector<bool>& assigned) {
    int index = rows_.Find(row);
    if (index < 0) return;
    // Allocated first; what follows only moves what is there.
    TRecord reopened = rows_.Record(static_cast<size_t>(index));
    std::vector<bool> flags(columns_.size(), false);
    if (stored) {
        rows_.Update(static_cast<size_t>(index), std::move(*stored));
        index = Reposition(index);
    } else {
        rows_.Erase(static_cast<size_t>(index));
        // Back to the id of a record not yet in the rows, as BeginInsert sets it; a later Post
        // gives it a new one.
        reopened.id = 0;
        cursor_before_insert_ = index;
        if (assigned.size() == flags.size()) flags.swap(assigned);
    }
    buffer_ = std::move(reopened);
    assigned_ = std::move(flags);
    cursor_ = index;
    modified_ = true;
    bof_ = eof_ = false;
    // Tests the pointer, not the row values, which have been moved out by now.
    SetState(stored ? dsEdit : dsInsert);
    DataEvent(deDataSetChange);
}

void TDataSet::RestoreRow(TBookmark row, TRowValues& values, int position) {
    // The rows may have changed since the delete, so the old index is only a fallback and is
    // clamped: position 7 with 5 rows becomes 5.
    const int index = SortedPosition(values, std::clamp(position, 0, RecordCount()));
    rows_.Reserve();
    rows_.Restore(static_cast<size_t>(index), row, std::move(values));
    cursor_ = index;
    bof_ = eof_ = false;
    DataEvent(deDataSetChange);
}

int64_t TDataSet::RowsHolding(const TRowValues& values) const {
    int64_t count = 0;
    for (size_t row = 0; row < rows_.Size(); ++row) {
        const TRowStore::Row stored = rows_.At(row);
        bool same = true;
        for (size_t column = 0; same && column < values.size(); ++column)
            same = stored[column] == TValueView(values[column]);
        count += same ? 1 : 0;
    }
    return count;
}

void TDataSet::UpdateRecord() {
    if (state_ == dsEdit || state_ == dsInsert) DataEvent(deUpdateRecord);
}

void TDataSet::CheckBrowseMode() {
    CheckActive();
    DataEvent(deCheckBrowseMode);
    // The state is read after the event, since whoever handles it may have changed it. modified_
    // is likewise tested only after UpdateRecord, when the controls have written their input.
    if (state_ != dsEdit && state_ != dsInsert) return;
    UpdateRecord();
    if (modified_)
        Post();
    else
        Cancel();
}

}  // namespace db
