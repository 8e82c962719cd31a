/*
 * Holds fetched rows, a cursor and one edit buffer, and tells data sources and event handlers when
 * they change. Open and Refresh take a packet from InternalFetch, and TakePacket binds the fields
 * to its columns, numbers the rows and sorts them. Reads go through RowValue, which lays the edit
 * buffer over the stored rows, while SetFieldValue writes only to that buffer. Navigation calls
 * CheckBrowseMode before it works out a target, then moves through Scroll, which fixes the order
 * of events. A field's column_ is its link to the rows and holds only while the dataset is open.
 */
#include "db/DataSet.h"

#include <algorithm>

#include "base/Text.h"
#include "db/DataSource.h"
#include "db/DatabaseError.h"
#include "db/StringField.h"
#include "db/TextCompare.h"

namespace db {
namespace {

// Field names joined by ';', each trimmed.
std::vector<std::string> SplitNames(std::string_view names) {
    // "HEAD_NO; LINE_NO;" gives two names: the piece after the last ';' is empty and is dropped.
    // Setting start to end + 1 takes it past the size after the last piece, which ends the loop.
    std::vector<std::string> out;
    size_t start = 0;
    while (start <= names.size()) {
        size_t end = names.find(';', start);
        if (end == std::string_view::npos) end = names.size();
        std::string name = text::Trim(names.substr(start, end - start));
        if (!name.empty()) out.push_back(std::move(name));
        start = end + 1;
    }
    return out;
}

}  // namespace

TDataSet::TDataSet(std::string name) : name_(std::move(name)) {}

TDataSet::~TDataSet() {
    // No events from destruction: their handlers may belong to objects
    // already gone. The data sources just lose their dataset.
    state_ = dsInactive;
    while (!data_sources_.empty()) data_sources_.back()->SetDataSet(nullptr);
}

void TDataSet::Error(std::string_view message) const {
    throw EDatabaseError::Named(name_, message);
}

void TDataSet::CheckActive() const {
    if (!Active()) Error("Cannot perform this operation on a closed dataset");
}

void TDataSet::DataEvent(TDataEvent event, std::intptr_t info) {
    // By index, with no copy of the list: telling must not fail for want of
    // memory once the dataset has changed.
    for (size_t i = 0; i < data_sources_.size(); ++i) data_sources_[i]->Notify(event, info);
}

// ---- fields

void TDataSet::AdoptField(std::unique_ptr<TField> field) {
    // Declared fields must all be in place before opening, because UnbindFields cuts the list back
    // to declared_fields_. A field added while open would make generated ones count as declared.
    if (Active()) Error("Cannot perform this operation on an open dataset");
    field->index_ = static_cast<int>(fields_.size());
    fields_.push_back(std::move(field));
    declared_fields_ = fields_.size();
}

TField& TDataSet::Fields(int index) const {
    if (index < 0 || index >= FieldCount()) Error("List index out of bounds");
    return *fields_[static_cast<size_t>(index)];
}

TField* TDataSet::FindField(std::string_view fieldName) const {
    for (const auto& field : fields_)
        if (text::SameText(field->FieldName(), fieldName)) return field.get();
    return nullptr;
}

TField& TDataSet::FieldByName(std::string_view fieldName) const {
    TField* field = FindField(fieldName);
    if (!field) Error(text::Format("Field '%s' not found", {fieldName}));
    return *field;
}

void TDataSet::BindFields() {
    // Fields are generated, one per column, only when the list is empty. With declared fields, a
    // column that has none stays in the rows but cannot be reached through a field. A refresh that
    // kept its generated fields skips this and just binds them again.
    if (fields_.empty()) {
        for (const TColumnDesc& column : columns_) {
            std::unique_ptr<TField> field;
            if (column.type == TFieldType::ftString)
                field = std::make_unique<TStringField>(*this, column.name, column.size);
            else
                field = std::make_unique<TField>(*this, column.name, column.type);
            field->index_ = static_cast<int>(fields_.size());
            fields_.push_back(std::move(field));
        }
    }
    for (const auto& field : fields_) {
        auto column = std::find_if(columns_.begin(), columns_.end(), [&](const TColumnDesc& c) {
            return text::SameText(c.name, field->FieldName());
        });
        if (column == columns_.end())
            throw EDatabaseError(text::Format("Field '%s' not found", {field->DisplayLabel()}));
        if (!field->AcceptsColumnType(column->type))
            throw EDatabaseError(
                text::Format("Type mismatch for field '%s', expecting: %s actual: %s",
                             {field->DisplayLabel(), FieldTypeName(field->DataType()),
                              FieldTypeName(column->type)}));
        // Some fields may already be bound when a later one throws, so the caller has to call
        // UnbindFields on failure.
        field->column_ = static_cast<int>(column - columns_.begin());
    }
}

void TDataSet::UnbindFields() {
    // This destroys the generated fields, so pointers to them end here. Declared ones survive with
    // column_ at -1, which makes RowValue give null and SetFieldValue raise.
    fields_.resize(declared_fields_);
    for (const auto& field : fields_) field->column_ = -1;
}

// ---- rows and order

void TDataSet::TakePacket(TDataPacket packet) {
    // Binding needs the new columns, so they are taken first. A failure leaves no columns at all,
    // not the previous ones: Open then stays inactive and Refresh closes the dataset.
    columns_ = std::move(packet.columns);
    try {
        BindFields();
    } catch (...) {
        UnbindFields();
        columns_.clear();
        throw;
    }
    // Values stay as stored: empty text that another program wrote is not
    // null, and a change or delete finds the row only by what it holds.
    // Empty text that the user gives is none (TField).
    TRowStore rows = std::move(packet.rows);
    // An empty packet may carry a store of no particular width, as the one from CreateDataSet
    // does; it gets the right one here so that the check below passes.
    if (rows.Empty()) rows = TRowStore(columns_.size());
    if (rows.Columns() != columns_.size()) {
        UnbindFields();
        columns_.clear();
        throw EDatabaseError("The rows do not match their columns");
    }
    // DropRows raises next_id_ past the old rows, so it must run before SetFirstId. Bookmarks
    // taken before a refresh then match no new row.
    DropRows();
    rows.SetFirstId(next_id_);
    order_columns_ = std::move(packet.orderColumns);
    rows_ = std::move(rows);
    SortRecords();
}

// Bookmarks go on after the last one these rows had, so none is given to
// two rows of this dataset.
void TDataSet::DropRows() {
    // The maximum matters when rows are dropped twice, as in a failed refresh: the fresh, empty
    // store must not set the number back.
    next_id_ = std::max(next_id_, rows_.NextId());
    rows_ = TRowStore();
}

bool TDataSet::Less(TRowStore::Row a, TRowStore::Row b) const {
    // The first column that differs decides. Null comes before empty text, and "10" before "9",
    // since bytes are compared and not numbers.
    for (int column : order_columns_) {
        const TValueView x = a[static_cast<size_t>(column)];
        const TValueView y = b[static_cast<size_t>(column)];
        if (!x || !y) {
            if (x.has_value() != y.has_value()) return !x;  // null first
            continue;
        }
        if (const int order = x->compare(*y)) return order < 0;  // byte order
    }
    return false;
}

void TDataSet::SortRecords() {
    if (order_columns_.empty()) return;
    rows_.Sort(RowOrder());
}

int TDataSet::SortedPosition(TRowStore::Row values, int fallback) const {
    // Without a default order the caller's own position stands. With one, the upper bound puts the
    // row after those with an equal key.
    if (order_columns_.empty()) return fallback;
    return static_cast<int>(rows_.UpperBound(values, RowOrder()));
}

int TDataSet::Reposition(int row) {
    if (order_columns_.empty()) return row;
    return static_cast<int>(rows_.Resort(static_cast<size_t>(row), RowOrder()));
}

// ---- open, close and refresh

void TDataSet::Open() {
    // BeforeOpen runs ahead of the fetch, so its handler can still change what is fetched. If the
    // fetch or TakePacket throws, the state is still dsInactive and AfterOpen does not run.
    // AfterScroll follows only when there is a record to stand on.
    if (Active()) return;
    Call(BeforeOpen);
    TakePacket(InternalFetch());
    cursor_ = rows_.Empty() ? -1 : 0;
    bof_ = true;
    eof_ = rows_.Empty();
    SetState(dsBrowse);
    DataEvent(deLayoutChange);
    Call(AfterOpen);
    if (!IsEmpty()) Call(AfterScroll);
}

void TDataSet::Close() {
    if (!Active()) return;
    // The handler still sees the rows and any open edit. After it the edit buffer is dropped
    // without being posted, and listeners hear of the new state only once everything is cleared.
    Call(BeforeClose);
    buffer_ = TRecord{};
    assigned_.clear();
    modified_ = false;
    DropRows();
    InternalClose();
    UnbindFields();
    columns_.clear();
    order_columns_.clear();
    cursor_ = -1;
    bof_ = eof_ = true;
    SetState(dsInactive);
    Call(AfterClose);
}

void TDataSet::SetState(TDataSetState state) {
    if (state == state_) return;
    state_ = state;
    DataEvent(deUpdateState);
}

void TDataSet::Refresh() {
    CheckBrowseMode();
    Call(BeforeRefresh);
    CheckCanRefresh();
    int row = cursor_;
    // Fetched into a local first: if the fetch throws, the rows, columns and cursor are still the
    // old ones and the dataset stays open.
    TDataPacket packet = InternalFetch();
    // Fields made for the columns stay while the columns do, so whoever
    // holds them (a grid's columns) keeps valid ones.
    auto sameColumn = [](const TColumnDesc& a, const TColumnDesc& b) {
        return a.name == b.name && a.type == b.type;
    };
    if (declared_fields_ > 0 ||
        !std::equal(columns_.begin(), columns_.end(), packet.columns.begin(), packet.columns.end(),
                    sameColumn))
        UnbindFields();
    try {
        TakePacket(std::move(packet));
    } catch (...) {
        // The columns are already gone, so the rows go before Close runs BeforeClose; its handler
        // then finds an empty dataset.
        DropRows();
        Close();
        throw;
    }
    // The cursor keeps its index, not its record: on index 7 with 5 rows fetched it lands on 4.
    // AfterScroll is not called, so work that depends on the current record belongs in
    // AfterRefresh as well.
    cursor_ = rows_.Empty() ? -1 : std::clamp(row, 0, RecordCount() - 1);
    bof_ = cursor_ <= 0;
    eof_ = rows_.Empty();
    DataEvent(deLayoutChange);
    Call(AfterRefresh);
}

// ---- navigation

bool TDataSet::IsEmpty() const {
    // A first record being inserted counts, although rows_ is still empty.
    return !Active() || (rows_.Empty() && state_ != dsInsert);
}

void TDataSet::Scroll(int target, bool bof, bool eof) {
    // A handler that throws here stops the move before anything has changed. The distance is taken
    // after it, and data sources are told before AfterScroll runs.
    Call(BeforeScroll);
    int distance = target - cursor_;
    cursor_ = target;
    bof_ = bof;
    eof_ = eof;
    DataEvent(deDataSetScroll, distance);
    Call(AfterScroll);
}

void TDataSet::First() {
    CheckBrowseMode();
    if (rows_.Empty()) {
        bof_ = eof_ = true;
        return;
    }
    // This scrolls even when the cursor is already on the first row, so the scroll events run
    // again, unlike in MoveBy.
    Scroll(0, true, false);
}

void TDataSet::Last() {
    CheckBrowseMode();
    if (rows_.Empty()) {
        bof_ = eof_ = true;
        return;
    }
    Scroll(RecordCount() - 1, false, true);
}

void TDataSet::Next() {
    MoveBy(1);
}
void TDataSet::Prior() {
    MoveBy(-1);
}

int TDataSet::MoveBy(int distance) {
    CheckBrowseMode();
    if (distance == 0) return 0;
    if (rows_.Empty()) {
        bof_ = eof_ = true;
        return 0;
    }
    // With 10 rows and the cursor on 7, a distance of 5 wants 12, lands on 9, sets eof_ because 12
    // is past the last index, and returns 2. A move that lands exactly on 9 leaves eof_ false; the
    // next step forward sets it and returns 0 without events.
    long wanted = static_cast<long>(cursor_) + distance;
    int target = static_cast<int>(std::clamp(wanted, 0L, static_cast<long>(RecordCount() - 1)));
    if (target == cursor_) {
        (distance > 0 ? eof_ : bof_) = true;
        return 0;
    }
    int from = cursor_;
    Scroll(target, wanted<0, wanted> RecordCount() - 1);
    return target - from;
}

void TDataSet::SetRecNo(int recNo) {
    CheckBrowseMode();
    if (rows_.Empty()) return;
    // recNo counts from 1 and is clamped: with 10 rows, 0 goes to the first and 99 to the last.
    // Neither end sets bof_ or eof_.
    int target = std::clamp(recNo - 1, 0, RecordCount() - 1);
    if (target != cursor_) Scroll(target, false, false);
}

bool TDataSet::Matches(TRowStore::Row row, const std::vector<TField*>& fields,
                       const std::vector<FieldValue>& values, TLocateOptions options) const {
    for (size_t i = 0; i < fields.size(); ++i) {
        const TValueView have = row[static_cast<size_t>(fields[i]->column_)];
        const FieldValue& want = values[i];
        // Empty text and null are alike here: neither is a value to find.
        const bool haveNone = !have || have->empty(), wantNone = !want || want->empty();
        if (haveNone || wantNone) {
            if (haveNone != wantNone) return false;
            continue;
        }
        if (!TextMatches(*have, *want, (options & loCaseInsensitive) != 0,
                         (options & loPartialKey) != 0))
            return false;
    }
    return true;
}

bool TDataSet::Locate(std::string_view keyFields, const std::vector<FieldValue>& keyValues,
                      TLocateOptions options) {
    CheckBrowseMode();
    std::vector<TField*> fields;
    // keyValues pair with the names by position. The search then runs from the first row, not from
    // the cursor, and stops at the first match; without one the cursor stays put.
    for (const std::string& name : SplitNames(keyFields)) fields.push_back(&FieldByName(name));
    if (fields.empty() || fields.size() != keyValues.size())
        Error("Locate needs one value per key field");
    for (size_t i = 0; i < rows_.Size(); ++i) {
        if (Matches(rows_.At(i), fields, keyValues, options)) {
            // A find moves even onto the current record: listeners re-read.
            Scroll(static_cast<int>(i), false, false);
            return true;
        }
    }
    return false;
}

bool TDataSet::Locate(std::string_view keyField, std::string_view keyValue,
                      TLocateOptions options) {
    return Locate(keyField, std::vector<FieldValue>{std::string(keyValue)}, options);
}

TBookmark TDataSet::GetBookmark() const {
    // 0 stands for no stored row; a record being inserted has no id yet.
    if (state_ == dsInactive || state_ == dsInsert || cursor_ < 0) return 0;
    return rows_.Id(static_cast<size_t>(cursor_));
}

bool TDataSet::BookmarkValid(TBookmark bookmark) const {
    return bookmark != 0 && rows_.Find(bookmark) >= 0;
}

void TDataSet::GotoBookmark(TBookmark bookmark) {
    // Ending an edit can move or remove rows, so the bookmark is turned into an index only
    // afterwards.
    CheckBrowseMode();
    const int row = bookmark == 0 ? -1 : rows_.Find(bookmark);
    if (row < 0) Error("Record not found");
    Scroll(row, false, false);
}

TBookmark TDataSet::RowBookmark(int row) const {
    if (!Active() || row < 0 || row >= DisplayRowCount()) return 0;
    // The new record takes display row cursor_ and pushes later rows down by one. With 3 stored
    // rows and an insert at 1, display rows 0, 2 and 3 are stored rows 0, 1 and 2, and display row
    // 1 has no bookmark.
    if (state_ == dsInsert) {
        if (row == cursor_) return 0;
        if (row > cursor_) --row;
    }
    return rows_.Id(static_cast<size_t>(row));
}

// ---- values

int TDataSet::DisplayRowCount() const {
    if (!Active()) return 0;
    return RecordCount() + (state_ == dsInsert ? 1 : 0);
}

int TDataSet::ActiveRow() const {
    if (!Active()) return -1;
    if (state_ == dsInsert) return cursor_;
    return rows_.Empty() ? -1 : cursor_;
}

TValueView TDataSet::RowValue(int row, const TField& field) const {
    if (!Active() || field.column_ < 0 || &field.DataSet() != this || row < 0 ||
        row >= DisplayRowCount())
        return std::nullopt;
    size_t column = static_cast<size_t>(field.column_);
    // The record being edited or inserted is read from the buffer, so unposted values show at
    // once. Other rows below an insert are shifted back by one, as in RowBookmark.
    if ((state_ == dsInsert || state_ == dsEdit) && row == cursor_)
        return TRowStore::Row(buffer_.values)[column];
    if (state_ == dsInsert && row > cursor_) --row;
    return rows_.At(static_cast<size_t>(row))[column];
}

std::string TDataSet::RowText(int row, const TField& field) const {
    // Null and empty text both come out as empty text; use RowValue where the difference matters.
    const TValueView value = RowValue(row, field);
    return value ? std::string(*value) : std::string();
}

TValueView TDataSet::CurrentValue(const TField& field) const {
    // With no current record ActiveRow gives -1, which RowValue answers with null.
    return RowValue(ActiveRow(), field);
}

void TDataSet::SetFieldValue(TField& field, FieldValue value) {
    if (state_ != dsEdit && state_ != dsInsert) Error("Dataset not in edit or insert mode");
    if (field.ReadOnly())
        Error(text::Format("Field '%s' cannot be modified", {field.DisplayLabel()}));
    if (field.column_ < 0) Error(text::Format("Field '%s' not found", {field.FieldName()}));
    size_t column = static_cast<size_t>(field.column_);
    buffer_.values[column] = std::move(value);
    // Set for a null value too, so a column cleared on purpose differs from one never touched.
    // Listeners are told last, when the buffer already holds the new value.
    assigned_[column] = true;
    modified_ = true;
    DataEvent(deFieldChange, reinterpret_cast<std::intptr_t>(&field));
}

}  // namespace db
