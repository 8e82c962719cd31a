// The dataset: fields, states, navigation, editing and events, over an
// in-memory set of records. Subclasses supply the rows (InternalFetch) and
// may take note of every posted or deleted record (the client dataset keeps
// its change log that way).
//
// Rows have stable bookmarks. While the dataset inserts, the new record is
// shown at its insert position: DisplayRowCount() is RecordCount() + 1 and
// ActiveRow() is that position. Grids paint with RowValue(), which never
// moves the cursor or fires an event.
//
// Events are plain function members, called with the dataset. An exception
// from an event handler passes to the caller of the operation; handlers
// named After... run once the operation is complete.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "db/DataPacket.h"
#include "db/Field.h"

namespace db {

class TDataSource;

enum TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert };

enum TLocateOption : unsigned { loCaseInsensitive = 1, loPartialKey = 2 };
using TLocateOptions = unsigned;

// What a dataset tells its data sources (and they their links).
enum TDataEvent {
    deFieldChange,      // info: the TField* assigned
    deRecordChange,     // the current record's values changed as a whole
    deDataSetChange,    // rows or their order changed: repaint everything
    deDataSetScroll,    // info: the distance moved
    deLayoutChange,     // fields bound or unbound
    deUpdateRecord,     // controls write their pending input into the fields
    deUpdateState,      // state or Active changed
    deCheckBrowseMode,  // controls finish their input before the record is left
    deFocusControl      // info: the TField* whose control should take the focus
};

using TDataSetNotifyEvent = std::function<void(class TDataSet&)>;

class TDataSet {
public:
    explicit TDataSet(std::string name);
    virtual ~TDataSet();
    TDataSet(const TDataSet&) = delete;
    TDataSet& operator=(const TDataSet&) = delete;

    // The component's name; messages of its own failures begin with it.
    const std::string& Name() const { return name_; }

    // Fields, owned by the dataset, in declaration order. Declared fields are
    // bound to the columns of their names at open; without any, one field per
    // column is made at open and removed at close.
    template <typename F, typename... Args>
    F& AddField(Args&&... args) {
        auto field = std::make_unique<F>(*this, std::forward<Args>(args)...);
        F& ref = *field;
        AdoptField(std::move(field));
        return ref;
    }
    int FieldCount() const { return static_cast<int>(fields_.size()); }
    // The columns the open read (names, types, sizes), which the fields are
    // bound to by name.
    const std::vector<TColumnDesc>& Columns() const { return columns_; }
    TField& Fields(int index) const;
    TField* FindField(std::string_view fieldName) const;    // any letter case
    TField& FieldByName(std::string_view fieldName) const;  // "Field '%s' not found"

    // Opening fetches every row and binds the fields ("Field '%s' not found",
    // "Type mismatch for field '%s', expecting: %s actual: %s").
    bool Active() const { return state_ != dsInactive; }
    void Open();
    // Drops the rows and any record being edited or inserted; never throws
    // from the data itself (handlers may).
    void Close();
    TDataSetState State() const { return state_; }

    void First();
    void Last();
    void Next();
    void Prior();
    int MoveBy(int distance);  // returns the distance moved
    bool Eof() const { return eof_; }
    bool Bof() const { return bof_; }
    int RecNo() const { return ActiveRow() + 1; }  // 1-based; 0 when there is no record
    void SetRecNo(int recNo);
    int RecordCount() const { return static_cast<int>(rows_.Size()); }
    bool IsEmpty() const;

    // Finds the first row whose fields (names joined by ';') hold the values
    // and makes it current. Comparison is exact unless the options say
    // otherwise; empty text and null are alike. Returns false and moves nothing
    // when there is no such row.
    bool Locate(std::string_view keyFields, const std::vector<FieldValue>& keyValues,
                TLocateOptions options = 0);
    bool Locate(std::string_view keyField, std::string_view keyValue, TLocateOptions options = 0);

    TBookmark GetBookmark() const;
    bool BookmarkValid(TBookmark bookmark) const;
    void GotoBookmark(TBookmark bookmark);  // "Record not found" for a row that is gone
    // The stored row shown at display row `row`; 0 for the record being
    // inserted and for no row.
    TBookmark RowBookmark(int row) const;

    virtual bool CanModify() const { return Active() && !read_only_; }
    void SetReadOnly(bool readOnly) { read_only_ = readOnly; }
    void Append();
    void Insert();
    void Edit();  // on an empty dataset: Append
    void Post();  // required fields checked: "Field '%s' must have a value"
    void Cancel();
    void Delete();  // while inserting: Cancel
    bool Modified() const { return modified_; }
    // Posts a record being edited or inserted when it was modified, else
    // cancels it.
    void CheckBrowseMode();
    // Asks the controls to write their pending input into the fields.
    void UpdateRecord();
    // Re-reads the rows, keeping the row number where the new rows allow.
    void Refresh();

    // Read access for grids, without moving the cursor. `row` counts the
    // rows as shown (0 .. DisplayRowCount() - 1); the record being edited or
    // inserted shows its edit buffer.
    int DisplayRowCount() const;
    int ActiveRow() const;  // -1 when there is no current record
    // Valid until the rows or the record being edited change.
    TValueView RowValue(int row, const TField& field) const;
    std::string RowText(int row, const TField& field) const;

    TDataSetNotifyEvent BeforeOpen, AfterOpen, BeforeClose, AfterClose;
    TDataSetNotifyEvent BeforeInsert, AfterInsert, BeforeEdit, AfterEdit;
    TDataSetNotifyEvent BeforePost, AfterPost, BeforeCancel, AfterCancel;
    TDataSetNotifyEvent BeforeDelete, AfterDelete, BeforeScroll, AfterScroll;
    TDataSetNotifyEvent BeforeRefresh, AfterRefresh;
    TDataSetNotifyEvent OnNewRecord;  // a new record exists, before anything is typed

protected:
    // The rows of an open or a re-read, with their columns.
    virtual TDataPacket InternalFetch() = 0;
    virtual void InternalClose() {}
    // Told of each record as it enters, changes in, or leaves the rows.
    // `assigned` marks the columns an insert gave a value.
    virtual void RecordInserted(const TRecord& /*record*/, const std::vector<bool>& /*assigned*/) {}
    virtual void RecordModified(const TRecord& /*before*/, const TRecord& /*after*/) {}
    // `position` is the row's index before it left.
    virtual void RecordDeleted(const TRecord& /*record*/, int /*position*/) {}
    // Refresh's check before re-reading, after BeforeRefresh (the client
    // dataset settles what is in doubt, then refuses with pending changes).
    virtual void CheckCanRefresh() {}

    // Takes back a post that could not be written: the row `row` returns to
    // `stored` (a row that was inserted, `stored` null, leaves the rows)
    // and the record is open again as the user left it, current and
    // modified, in edit or insert state (`assigned` as the insert had it).
    // Takes the values out of `stored` and `assigned`; allocates before it
    // changes anything, so a failure leaves both as they were.
    void ReopenRecord(TBookmark row, TRowValues* stored, std::vector<bool>& assigned);
    // Puts a deleted row back with `values` (taken), near `position` (its
    // index before it left), and makes it current; the same guarantee.
    void RestoreRow(TBookmark row, TRowValues& values, int position);

    // How many stored rows hold exactly `values` (null as null).
    int64_t RowsHolding(const TRowValues& values) const;
    // Throws "<name>: <message>".
    [[noreturn]] void Error(std::string_view message) const;
    void CheckActive() const;
    void DataEvent(TDataEvent event, std::intptr_t info = 0);

private:
    friend class TField;
    friend class TDataSource;

    void AdoptField(std::unique_ptr<TField> field);
    void TakePacket(TDataPacket packet);
    void BindFields();
    void UnbindFields();
    void DropRows();
    void SortRecords();
    int SortedPosition(TRowStore::Row values, int fallback) const;
    // Moves stored row `row` to where its values now belong; returns where.
    int Reposition(int row);
    bool Less(TRowStore::Row a, TRowStore::Row b) const;
    auto RowOrder() const {
        return [this](TRowStore::Row a, TRowStore::Row b) { return Less(a, b); };
    }
    bool Matches(TRowStore::Row row, const std::vector<TField*>& fields,
                 const std::vector<FieldValue>& values, TLocateOptions options) const;
    void BeginInsert(bool append);
    void SetState(TDataSetState state);
    void Call(const TDataSetNotifyEvent& event) {
        if (event) event(*this);
    }
    void Scroll(int target, bool bof, bool eof);  // BeforeScroll, move, notify, AfterScroll
    void CheckCanModifyData() const;
    void DropEditBuffer();
    void RestoreCursorAfterInsert();
    TValueView CurrentValue(const TField& field) const;
    void SetFieldValue(TField& field, FieldValue value);
    void CheckRequiredFields();

    std::string name_;
    std::vector<std::unique_ptr<TField>> fields_;
    size_t declared_fields_ = 0;
    std::vector<TColumnDesc> columns_;
    std::vector<int> order_columns_;
    TRowStore rows_;
    TBookmark next_id_ = 1;  // no row of this dataset had a bookmark from here on
    TDataSetState state_ = dsInactive;
    int cursor_ = -1;  // index into rows_, or the insert position
    int cursor_before_insert_ = -1;
    bool bof_ = true;
    bool eof_ = true;
    bool read_only_ = false;
    bool modified_ = false;
    TRecord buffer_;  // the record being edited or inserted
    std::vector<bool> assigned_;
    std::vector<TDataSource*> data_sources_;
};

}  // namespace db
