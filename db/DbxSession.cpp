/*
 * Owns the driver's connection object and turns failed driver calls into EDatabaseError. Check
 * asks the driver for the kind of failure and picks the wording from it. A loss found there sets
 * `lost_` but leaves `connected_` alone, so Connected() turns false while Disconnect still makes
 * its one call to the driver.
 */
#include "db/DbxSession.h"

#include "db/DatabaseError.h"
#include "db/DbxError.h"
#include "db/UserTexts.h"

namespace db {

// `driver_` must be initialised before `conn_`, whose releaser keeps a pointer to the driver's
// table. If Check throws, the destructor does not run, but both members are still released.
TDbxSession::TDbxSession(dbx::LoadedDriver driver, std::string owner)
    : driver_(std::move(driver)), conn_(ReleaseConnection{&Api()}), owner_(std::move(owner)) {
    // A connection object the driver hands out is held even with a failure,
    // whose text the check reads from it.
    Check(Api().connection_create(Driver(), conn_.Out()));
}

TDbxSession::~TDbxSession() {
    Disconnect();
}

void TDbxSession::Disconnect() noexcept {
    if (!connected_) return;
    // Cleared before the call, so the destructor does nothing after an explicit Disconnect.
    connected_ = false;
    Api().disconnect(conn_.Get());
}

void TDbxSession::Check(dbx_status status) const {
    if (status == DBX_OK) return;
    const TDatabaseErrorKind kind = DbxErrorKind(&Api(), Connection());
    switch (kind) {
        case TDatabaseErrorKind::ConnectionLost:
            if (!connected_) break;  // a connect's own failure keeps the database's text
            lost_ = true;
            throw EDatabaseError::Named(owner_, texts::ConnectionLost(),
                                        TDatabaseErrorKind::ConnectionLost);
        case TDatabaseErrorKind::Cancelled:
            throw EDatabaseError(texts::Cancelled(), TDatabaseErrorKind::Cancelled);
        case TDatabaseErrorKind::LockConflict:
            throw EDatabaseError(texts::LockedByAnotherUser(
                                     DbxErrorText(status, DbxDriverMessage(&Api(), Connection()))),
                                 kind);
        default:
            break;
    }
    // Takes the remaining kinds, and a connection lost before it was ever marked connected.
    CheckDbx(status, &Api(), Connection(), kind);
}

void TDbxSession::Cancel(bool force) noexcept {
    // Does nothing without a connection object or when the driver has no cancel entry. The flag is
    // 1 when the caller forces it or while an Ending lives.
    if (conn_ && Api().cancel) Api().cancel(conn_.Get(), force || ending_ ? 1 : 0);
}

void TDbxSession::CheckConnected() const {
    if (!connected_)
        throw EDatabaseError::Named(owner_, "Cannot perform this operation on a closed connection");
}

}  // namespace db
