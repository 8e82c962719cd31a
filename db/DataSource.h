// The data source joins a dataset to the controls that show it. Controls
// (grids, navigators) derive from TDataLink and hear of every change of the
// dataset through its virtual functions.
//
// Neither owns the other: a data source, a link or a dataset that is
// destroyed first detaches itself.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "db/DataSet.h"

namespace db {

class TDataLink;

class TDataSource {
public:
    TDataSource() = default;
    ~TDataSource();
    TDataSource(const TDataSource&) = delete;
    TDataSource& operator=(const TDataSource&) = delete;

    TDataSet* DataSet() const { return data_set_; }
    void SetDataSet(TDataSet* dataSet);
    // A disabled source tells its links nothing and shows them no dataset.
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Controls put the dataset into edit state as soon as the user starts to
    // change a value (Edit()).
    bool AutoEdit() const { return auto_edit_; }
    void SetAutoEdit(bool autoEdit) { auto_edit_ = autoEdit; }
    // The dataset's state; dsInactive without an enabled, open dataset.
    TDataSetState State() const;
    // For controls about to change a value: edits when AutoEdit allows.
    void Edit();

    std::function<void(TDataSource&, TField*)> OnDataChange;  // field null: whole record
    std::function<void(TDataSource&)> OnStateChange;

private:
    friend class TDataSet;
    friend class TDataLink;
    void Notify(TDataEvent event, std::intptr_t info);
    void NotifyState();
    void NotifyLinks(TDataEvent event, std::intptr_t info);
    void AddLink(TDataLink* link);
    void RemoveLink(TDataLink* link);

    TDataSet* data_set_ = nullptr;
    bool enabled_ = true;
    bool auto_edit_ = true;
    TDataSetState last_state_ = dsInactive;
    std::vector<TDataLink*> links_;
};

class TDataLink {
public:
    TDataLink() = default;
    virtual ~TDataLink();
    TDataLink(const TDataLink&) = delete;
    TDataLink& operator=(const TDataLink&) = delete;

    TDataSource* DataSource() const { return data_source_; }
    void SetDataSource(TDataSource* dataSource);
    // The dataset shown, or null (no source, disabled, or no dataset).
    TDataSet* DataSet() const;
    // The dataset is open and the source enabled.
    bool Active() const { return active_; }
    bool Editing() const;
    bool ReadOnly() const { return read_only_; }
    void SetReadOnly(bool readOnly) { read_only_ = readOnly; }
    // Puts the dataset into edit state if the source allows; true when it
    // is editing or inserting afterwards.
    bool Edit();

protected:
    virtual void ActiveChanged() {}
    virtual void DataSetChanged() {}
    virtual void DataSetScrolled(int /*distance*/) {}
    virtual void RecordChanged(TField* /*field*/) {}  // null: the whole record
    virtual void EditingChanged() {}
    virtual void LayoutChanged() { DataSetChanged(); }
    // Write pending input (an open cell editor) into the fields.
    virtual void UpdateData() {}
    // Finish input before the dataset leaves the record.
    virtual void CheckBrowseMode() {}
    virtual void FocusControl(TField& /*field*/) {}

private:
    friend class TDataSource;
    void Notify(TDataEvent event, std::intptr_t info);
    void SyncActive();

    TDataSource* data_source_ = nullptr;
    bool active_ = false;
    bool editing_ = false;
    bool read_only_ = false;
};

}  // namespace db
