/*
 * Passes a dataset's events on to the controls that show it. An event enters at
 * TDataSource::Notify, goes to the links in the order they were attached, and then reaches the
 * source's own handlers. State changes take a separate path: the source compares with last_state_
 * and each link with its own active_ and editing_ flags, so handlers and overrides hear of real
 * changes only. A link drops other events while inactive, which is why state is always told before
 * data.
 */
#include "db/DataSource.h"

#include <algorithm>

namespace db {

// ---- TDataSource

TDataSource::~TDataSource() {
    // The dataset goes first, so the links turn inactive while still attached. Each
    // SetDataSource(nullptr) below then removes its link from links_, which ends the loop.
    SetDataSet(nullptr);
    while (!links_.empty()) links_.back()->SetDataSource(nullptr);
}

void TDataSource::SetDataSet(TDataSet* dataSet) {
    if (dataSet == data_set_) return;
    if (data_set_) std::erase(data_set_->data_sources_, this);
    data_set_ = dataSet;
    if (data_set_) data_set_->data_sources_.push_back(this);
    // State before data: a link that is not yet active would ignore the data change. Between two
    // open datasets the links' flags stay as they are, and only the data change makes them
    // repaint.
    NotifyState();
    Notify(deDataSetChange, 0);
}

void TDataSource::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    // A disabled source shows its links no dataset, so tell them directly.
    NotifyLinks(deUpdateState, 0);
    if (enabled_) Notify(deDataSetChange, 0);
    NotifyState();
}

TDataSetState TDataSource::State() const {
    return enabled_ && data_set_ ? data_set_->State() : dsInactive;
}

void TDataSource::Edit() {
    // State() is dsInactive without a dataset or while disabled, so data_set_ is not null when
    // dsBrowse is seen.
    if (auto_edit_ && State() == dsBrowse) data_set_->Edit();
}

void TDataSource::NotifyState() {
    NotifyLinks(deUpdateState, 0);
    TDataSetState state = State();
    if (state == last_state_) return;
    // True only when opening or closing: dsInactive to dsBrowse calls both handlers, dsBrowse to
    // dsEdit only OnStateChange.
    bool activeChanged = (state == dsInactive) != (last_state_ == dsInactive);
    // Stored before the handlers run, so a change of state made inside one is compared with the
    // new state.
    last_state_ = state;
    if (OnStateChange) OnStateChange(*this);
    if (activeChanged && OnDataChange) OnDataChange(*this, nullptr);
}

void TDataSource::Notify(TDataEvent event, std::intptr_t info) {
    if (!enabled_) return;
    if (event == deUpdateState) {
        NotifyState();
        return;
    }
    NotifyLinks(event, info);
    if (!OnDataChange) return;
    switch (event) {
        case deFieldChange:
            OnDataChange(*this, reinterpret_cast<TField*>(info));
            break;
        case deRecordChange:
        case deDataSetChange:
        case deDataSetScroll:
        case deLayoutChange:
            OnDataChange(*this, nullptr);
            break;
        // Requests to the controls, such as deUpdateRecord or deFocusControl, change no data and
        // end with the links.
        default:
            break;
    }
}

// By index, with no copy of the list: telling must not fail for want of
// memory once the dataset has changed.
void TDataSource::NotifyLinks(TDataEvent event, std::intptr_t info) {
    for (size_t i = 0; i < links_.size(); ++i) links_[i]->Notify(event, info);
}

void TDataSource::AddLink(TDataLink* link) {
    links_.push_back(link);
}
void TDataSource::RemoveLink(TDataLink* link) {
    std::erase(links_, link);
}

// ---- TDataLink

TDataLink::~TDataLink() {
    // Only detaches. SyncActive() is left out because a virtual call from here would no longer
    // reach the derived control.
    if (data_source_) data_source_->RemoveLink(this);
}

void TDataLink::SetDataSource(TDataSource* dataSource) {
    if (dataSource == data_source_) return;
    if (data_source_) data_source_->RemoveLink(this);
    data_source_ = dataSource;
    if (data_source_) data_source_->AddLink(this);
    SyncActive();
}

TDataSet* TDataLink::DataSet() const {
    return data_source_ && data_source_->Enabled() ? data_source_->DataSet() : nullptr;
}

bool TDataLink::Editing() const {
    return editing_;
}

bool TDataLink::Edit() {
    if (!read_only_ && data_source_) data_source_->Edit();
    // Answers with the flag SyncActive() keeps, not with the outcome of the call above: a
    // read-only link still returns true while the dataset is being edited by other means.
    return editing_;
}

// Each flag is set before its virtual function is called, so an override sees the new value. Going
// from dsEdit to dsInsert calls neither.
void TDataLink::SyncActive() {
    TDataSet* dataSet = DataSet();
    bool active = dataSet && dataSet->Active();
    if (active != active_) {
        active_ = active;
        ActiveChanged();
    }
    bool editing = active && (dataSet->State() == dsEdit || dataSet->State() == dsInsert);
    if (editing != editing_) {
        editing_ = editing;
        EditingChanged();
    }
}

void TDataLink::Notify(TDataEvent event, std::intptr_t info) {
    // Handled ahead of the active_ test, since this is the event that turns an inactive link
    // active.
    if (event == deUpdateState) {
        SyncActive();
        return;
    }
    if (!active_) return;
    switch (event) {
        case deFieldChange:
            RecordChanged(reinterpret_cast<TField*>(info));
            break;
        case deRecordChange:
            RecordChanged(nullptr);
            break;
        case deDataSetChange:
            DataSetChanged();
            break;
        case deDataSetScroll:
            DataSetScrolled(static_cast<int>(info));
            break;
        case deLayoutChange:
            LayoutChanged();
            break;
        case deUpdateRecord:
            UpdateData();
            break;
        case deCheckBrowseMode:
            CheckBrowseMode();
            break;
        case deFocusControl:
            FocusControl(*reinterpret_cast<TField*>(info));
            break;
        case deUpdateState:
            break;
    }
}

}  // namespace db
