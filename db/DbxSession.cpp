#include "db/DbxSession.h"

#include "db/DatabaseError.h"
#include "db/DbxError.h"

namespace db {

TDbxSession::TDbxSession(dbx::LoadedDriver driver, std::string owner)
    : driver_(std::move(driver)), owner_(std::move(owner)) {}

TDbxSession::~TDbxSession() {
    Disconnect();
    // The connection object goes first; the driver object with driver_.
    if (conn_) Api().connection_release(conn_);
}

void TDbxSession::Disconnect() noexcept {
    if (!connected_) return;
    connected_ = false;
    Api().disconnect(conn_);
}

void TDbxSession::Check(dbx_status status) const {
    CheckDbx(status, &Api(), conn_);
}

void TDbxSession::CheckConnected() const {
    if (!connected_)
        throw EDatabaseError::Named(owner_, "Cannot perform this operation on a closed connection");
}

}  // namespace db
