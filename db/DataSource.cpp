#include "db/DataSource.h"

#include <algorithm>

namespace db {

// ---- TDataSource

TDataSource::~TDataSource() {
    SetDataSet(nullptr);
    while (!links_.empty()) links_.back()->SetDataSource(nullptr);
}

void TDataSource::SetDataSet(TDataSet* dataSet) {
    if (dataSet == dataSet_) return;
    if (dataSet_) std::erase(dataSet_->dataSources_, this);
    dataSet_ = dataSet;
    if (dataSet_) dataSet_->dataSources_.push_back(this);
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
    return enabled_ && dataSet_ ? dataSet_->State() : dsInactive;
}

void TDataSource::Edit() {
    if (autoEdit_ && State() == dsBrowse) dataSet_->Edit();
}

void TDataSource::NotifyState() {
    NotifyLinks(deUpdateState, 0);
    TDataSetState state = State();
    if (state == lastState_) return;
    bool activeChanged = (state == dsInactive) != (lastState_ == dsInactive);
    lastState_ = state;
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
    if (dataSource_) dataSource_->RemoveLink(this);
}

void TDataLink::SetDataSource(TDataSource* dataSource) {
    if (dataSource == dataSource_) return;
    if (dataSource_) dataSource_->RemoveLink(this);
    dataSource_ = dataSource;
    if (dataSource_) dataSource_->AddLink(this);
    SyncActive();
}

TDataSet* TDataLink::DataSet() const {
    return dataSource_ && dataSource_->Enabled() ? dataSource_->DataSet() : nullptr;
}

bool TDataLink::Editing() const {
    return editing_;
}

bool TDataLink::Edit() {
    if (!readOnly_ && dataSource_) dataSource_->Edit();
    return editing_;
}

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
