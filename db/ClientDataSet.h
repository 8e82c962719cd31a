// The client dataset: a working copy of every row its provider fetched, with
// the pending changes made since its last successful apply.
//
// Pending changes are kept one per row, in the order each row was first
// changed, with the row's stored values before and its values after: a row
// inserted and then edited stays one insert; an edited row that is deleted
// becomes one delete of its stored values; a row inserted and deleted before
// it was written leaves nothing to write. Closing drops what is pending.
#pragma once

#include <string>
#include <vector>

#include "db/DataSet.h"
#include "db/Provider.h"

namespace db {

enum TUpdateStatus { usUnmodified, usModified, usInserted, usDeleted };

class TClientDataSet : public TDataSet {
public:
    explicit TClientDataSet(std::string name);

    // The provider that fetches and writes the rows (not owned).
    std::string ProviderName;
    TCustomProvider* Provider() const { return provider_; }
    void SetProvider(TCustomProvider* provider) { provider_ = provider; }

    // Select text and parameters handed to the provider at each fetch; an
    // empty text leaves the provider's query its own.
    std::string CommandText;
    TParamValues Params;

    // Opens an empty working copy with one column per declared field, for
    // use without a provider.
    void CreateDataSet();

    // Writes the pending changes through the provider. A record still being
    // edited or inserted is posted first when modified, else cancelled.
    // Returns the number of failed changes. When the provider rolled back,
    // every change stays pending, the failing one first among those after
    // it; otherwise the written ones become part of the working copy.
    // Failures of the apply as a whole are thrown, with everything pending
    // (a commit whose outcome is unknown: in doubt instead, see below).
    int ApplyUpdates(int maxErrors);
    // The text of the first failure of the last apply; empty after success.
    const std::string& LastApplyError() const { return last_apply_error_.message; }
    TDatabaseErrorKind LastApplyErrorKind() const { return last_apply_error_.kind; }

    // After an apply that failed (or threw), the change it failed on (the
    // first pending one when it threw) is taken out of the pending changes
    // and given back to the user: a refused post is open again, current,
    // as the user left it (Post retries it, Cancel gives the row back as
    // stored); a refused delete is back as stored. Nothing else changes.
    void ReopenFailedChange();
    // ... or dropped: the row is back as it was read, the user's change gone.
    void DropFailedChange();

    // A commit whose outcome is unknown (TDatabaseErrorKind::OutcomeUnknown)
    // leaves the changes of its apply in doubt: the working copy shows them,
    // but they are not pending, so nothing writes them again as they stand;
    // a later change of the same rows is pending on its own. ApplyUpdates
    // and Refresh settle them first.
    bool InDoubt() const { return !doubt_.changes.empty(); }
    // Asks the database whether the changes in doubt were stored, from the
    // rows it holds now (identical rows are counted, not just found): yes,
    // they are taken as written; no, they are pending again, ahead of the
    // changes made since, which a later change of the same row joins (and
    // ReopenFailedChange gives the first back to the user). Returns whether
    // they were stored; throws, still in doubt, when the database cannot be
    // asked. Nothing when none is in doubt (returns false).
    bool SettleInDoubt();
    // What the last settling found, since the last ApplyUpdates began.
    enum class TSettlement { None, Stored, NotStored };
    TSettlement LastSettlement() const { return settlement_; }

    int ChangeCount() const { return static_cast<int>(log_.size()); }
    // The pending changes in the order they go to the provider.
    std::vector<TPendingChange> PendingChanges() const;
    TUpdateStatus UpdateStatus() const;  // of the current record

protected:
    TDataPacket InternalFetch() override;
    void InternalClose() override;
    void RecordInserted(const TRecord& record, const std::vector<bool>& assigned) override;
    void RecordModified(const TRecord& before, const TRecord& after) override;
    void RecordDeleted(const TRecord& record, int position) override;
    void CheckCanRefresh() override;

private:
    struct TLoggedChange {
        TBookmark row = 0;
        TPendingChange change;
        int position = 0;  // a deleted row's index before it left
    };
    // The changes of an apply whose commit went unanswered, and how to
    // tell from the database whether it happened: the rows holding `probe`
    // number `ifWritten` if it did, one more (`fewer`: one fewer) if not.
    struct TDoubt {
        std::vector<TLoggedChange> changes;
        TRowValues probe;
        int64_t ifWritten = 0;
        bool fewer = false;
    };
    TLoggedChange* FindChange(TBookmark row);
    void RemoveChange(TBookmark row);
    void PutInDoubt();
    // Logs `logged` again as the change it was made as.
    void Relog(TLoggedChange logged);

    TCustomProvider* provider_ = nullptr;
    bool create_mode_ = false;
    std::vector<TLoggedChange> log_;
    TChangeFailure last_apply_error_;
    TBookmark failed_row_ = 0;  // of the change the last apply failed on
    TDoubt doubt_;
    TSettlement settlement_ = TSettlement::None;
};

}  // namespace db
