/*
 * Keeps a log of changes beside the rows of a TDataSet and writes it out through a provider. The
 * Record methods fold repeated changes of one row into one log entry. ApplyUpdates sends a copy of
 * the log and drops the entries that were written. When a commit's outcome is unknown, PutInDoubt
 * moves the whole log aside, and SettleInDoubt later discards those changes or puts them back.
 * failed_row_ ties a failed apply to ReopenFailedChange and DropFailedChange, so call those before
 * the next apply or close.
 */
#include "db/ClientDataSet.h"

#include <algorithm>

#include "db/DatabaseError.h"

namespace db {

TClientDataSet::TClientDataSet(std::string name) : TDataSet(std::move(name)) {}

TDataPacket TClientDataSet::InternalFetch() {
    // The packet's rows stay empty here; TakePacket gives them a store as wide as the columns. A
    // Required field becomes a column that is not nullable.
    if (create_mode_) {
        TDataPacket packet;
        for (int i = 0; i < FieldCount(); ++i) {
            const TField& field = Fields(i);
            packet.columns.push_back(
                TColumnDesc{field.FieldName(), field.DataType(), field.Size(), !field.Required()});
        }
        return packet;
    }
    if (!provider_) Error("Missing data provider or data packet");
    return provider_->GetRecords(CommandText, Params);
}

void TClientDataSet::CreateDataSet() {
    if (Active()) Error("Cannot perform this operation on an open dataset");
    if (FieldCount() == 0) Error("Cannot create a dataset without fields");
    // Only the Open below may see this flag. Left set, it would make later fetches return no rows
    // instead of asking the provider, so both ways out clear it.
    create_mode_ = true;
    try {
        Open();
    } catch (...) {
        create_mode_ = false;
        throw;
    }
    create_mode_ = false;
}

void TClientDataSet::InternalClose() {
    log_.clear();
    doubt_ = {};
    last_apply_error_ = {};
    failed_row_ = 0;
}

void TClientDataSet::CheckCanRefresh() {
    // Settling can put changes back into the log, and a refresh would then lose them, so the test
    // below must come after it.
    SettleInDoubt();
    if (!log_.empty()) throw EDatabaseError("Must apply updates before refreshing data");
}

TClientDataSet::TLoggedChange* TClientDataSet::FindChange(TBookmark row) {
    auto it = std::find_if(log_.begin(), log_.end(),
                           [&](const TLoggedChange& c) { return c.row == row; });
    return it == log_.end() ? nullptr : &*it;
}

void TClientDataSet::RemoveChange(TBookmark row) {
    std::erase_if(log_, [&](const TLoggedChange& c) { return c.row == row; });
}

void TClientDataSet::RecordInserted(const TRecord& record, const std::vector<bool>& assigned) {
    log_.push_back(TLoggedChange{record.id, TPendingChange{ukInsert, {}, record.values, assigned}});
}

void TClientDataSet::RecordModified(const TRecord& before, const TRecord& after) {
    TLoggedChange* logged = FindChange(before.id);
    if (!logged) {
        if (before.values != after.values)
            log_.push_back(TLoggedChange{
                before.id, TPendingChange{ukModify, before.values, after.values, {}}});
        return;
    }
    TPendingChange& change = logged->change;
    TRowValues values = after.values;  // copied first: a failure changes nothing
    if (change.kind == ukInsert) {
        // Still one insert, now also naming the columns this edit set.
        for (size_t i = 0; i < after.values.size(); ++i)
            if (before.values[i] != after.values[i]) change.assigned[i] = true;
        change.newValues = std::move(values);
        return;
    }
    // oldValues stays as first logged: a row changed from A to B and then to C is one modify from
    // A to C, and a return to A leaves nothing to write.
    change.newValues = std::move(values);
    if (change.newValues == change.oldValues) RemoveChange(before.id);  // back as stored
}

void TClientDataSet::RecordDeleted(const TRecord& record, int position) {
    TLoggedChange* logged = FindChange(record.id);
    if (!logged) {
        log_.push_back(
            TLoggedChange{record.id, TPendingChange{ukDelete, record.values, {}, {}}, position});
        return;
    }
    logged->position = position;
    if (logged->change.kind == ukInsert) {
        RemoveChange(record.id);  // never written: nothing to write
        return;
    }
    // The entry keeps its place in the log and its oldValues, so a row stored as A, edited to B
    // and then deleted goes to the provider as a delete of A.
    logged->change.kind = ukDelete;  // of the values as stored
    logged->change.newValues.clear();
}

std::vector<TPendingChange> TClientDataSet::PendingChanges() const {
    std::vector<TPendingChange> changes;
    changes.reserve(log_.size());
    for (const TLoggedChange& logged : log_) changes.push_back(logged.change);
    return changes;
}

TUpdateStatus TClientDataSet::UpdateStatus() const {
    TBookmark row = GetBookmark();
    for (const TLoggedChange& logged : log_) {
        if (logged.row != row) continue;
        return logged.change.kind == ukInsert ? usInserted : usModified;
    }
    return usUnmodified;
}

int TClientDataSet::ApplyUpdates(int maxErrors) {
    CheckActive();
    // This may post the open record and so add to log_, which is why it comes before the test for
    // an empty log.
    CheckBrowseMode();
    last_apply_error_ = {};
    failed_row_ = 0;
    settlement_ = TSettlement::None;
    if (log_.empty() && !InDoubt()) return 0;
    if (!provider_) Error("Missing data provider or data packet");
    // Should the apply as a whole fail (the settling below included),
    // nothing of it was written.
    if (!log_.empty()) failed_row_ = log_.front().row;
    // Nothing in doubt is written again before the database has said
    // whether it holds it.
    SettleInDoubt();
    if (log_.empty()) return 0;
    failed_row_ = log_.front().row;
    TApplyResult result;
    try {
        result = provider_->ApplyUpdates(Columns(), PendingChanges(), maxErrors);
    } catch (const EDatabaseError& error) {
        if (error.Kind() == TDatabaseErrorKind::OutcomeUnknown) PutInDoubt();
        throw;
    }
    // From here on nothing may fail: the database holds what was written.
    last_apply_error_ = std::move(result.failure);
    // failedChange indexes the log as it was sent, so it is turned into a row before the loop
    // below moves entries.
    failed_row_ = result.failedChange >= 0 ? log_[static_cast<size_t>(result.failedChange)].row : 0;
    if (!result.rolledBack) {
        // The written changes are now what the database holds; the others
        // stay pending, in order.
        size_t kept = 0;
        // With changes A, B, C and written = true, false, true, B moves to slot 0 and kept ends at
        // 1, so the erase leaves B alone. A change without a flag counts as not written.
        for (size_t i = 0; i < log_.size(); ++i) {
            if (i < result.written.size() && result.written[i]) continue;
            if (kept != i) log_[kept] = std::move(log_[i]);
            ++kept;
        }
        log_.erase(log_.begin() + static_cast<std::ptrdiff_t>(kept), log_.end());
    }
    return result.errorCount;
}

void TClientDataSet::PutInDoubt() {
    // One transaction: all of it happened or none, so its first change tells.
    const TPendingChange& first = log_.front().change;
    // Filled before log_ is given up, so a throw while copying leaves the changes pending. An
    // insert that makes two identical rows in the working copy gives ifWritten 2: a later count of
    // 2 means stored, 1 means not.
    TDoubt doubt;
    doubt.fewer = first.kind == ukDelete;
    doubt.probe = doubt.fewer ? first.oldValues : first.newValues;
    doubt.ifWritten = RowsHolding(doubt.probe);
    doubt.changes = std::move(log_);
    log_.clear();
    doubt_ = std::move(doubt);
    failed_row_ = 0;
}

bool TClientDataSet::SettleInDoubt() {
    if (!InDoubt()) return false;
    if (!provider_) Error("Missing data provider or data packet");
    // A throw here leaves doubt_ untouched, so the question can be asked again.
    const int64_t held = provider_->CountRows(Columns(), doubt_.probe);
    const bool stored = doubt_.fewer ? held <= doubt_.ifWritten : held >= doubt_.ifWritten;
    TDoubt settled = std::move(doubt_);
    doubt_ = {};
    settlement_ = stored ? TSettlement::Stored : TSettlement::NotStored;
    if (stored) return true;
    std::vector<TLoggedChange> later = std::move(log_);
    log_ = std::move(settled.changes);
    // Later changes are folded into the returned ones: an insert of A in doubt, since edited to B,
    // becomes one insert of B; since deleted, it leaves no entry.
    for (TLoggedChange& logged : later) Relog(std::move(logged));
    failed_row_ = log_.empty() ? 0 : log_.front().row;
    return false;
}

void TClientDataSet::Relog(TLoggedChange logged) {
    switch (logged.change.kind) {
        case ukInsert:
            log_.push_back(std::move(logged));
            break;
        case ukModify:
            RecordModified(TRecord{logged.row, logged.change.oldValues},
                           TRecord{logged.row, logged.change.newValues});
            break;
        case ukDelete:
            RecordDeleted(TRecord{logged.row, logged.change.oldValues}, logged.position);
            break;
    }
}

void TClientDataSet::ReopenFailedChange() {
    TLoggedChange* failed = FindChange(failed_row_);
    if (!failed) return;
    // The row comes back before the change leaves the log, so a failure to
    // make room for it leaves the change pending as it was.
    TPendingChange& change = failed->change;
    switch (change.kind) {
        case ukInsert:
            ReopenRecord(failed->row, nullptr, change.assigned);
            break;
        case ukModify:
            ReopenRecord(failed->row, &change.oldValues, change.assigned);
            break;
        case ukDelete:
            RestoreRow(failed->row, change.oldValues, failed->position);
            break;
    }
    RemoveChange(failed->row);
    failed_row_ = 0;
}

void TClientDataSet::DropFailedChange() {
    ReopenFailedChange();
    Cancel();
}

}  // namespace db
