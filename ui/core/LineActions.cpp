#include "ui/core/LineActions.h"

#include "db/DataSet.h"

namespace ui {

bool IsEditing(const db::TDataSet& ds) {
    return ds.State() == db::dsEdit || ds.State() == db::dsInsert;
}

void EditOrBegin(db::TDataSet& ds) {
    ds.Edit();
}

void CheckBrowseMode(db::TDataSet& ds) {
    if (IsEditing(ds)) ds.UpdateRecord();
    ds.CheckBrowseMode();
}

bool IsFirstLine(const db::TDataSet& ds) {
    return ds.ActiveRow() <= 0;
}

bool IsLastLine(const db::TDataSet& ds) {
    return ds.ActiveRow() >= ds.DisplayRowCount() - 1;
}

void DeleteLine(db::TDataSet& ds, const std::function<bool()>& confirm) {
    if (!ds.Active() || ds.IsEmpty() || !ds.CanModify()) return;
    if (confirm && !confirm()) return;
    ds.Delete();
}

}  // namespace ui
