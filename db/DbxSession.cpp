#include "db/DbxSession.h"

#include "db/DatabaseError.h"
#include "db/DbxError.h"
#include "os/Library.h"

namespace db {

TDbxSession::TDbxSession(std::shared_ptr<os::Library> library, dbx_driver* driver,
                         std::string owner)
    : library_(std::move(library)), driver_(driver), owner_(std::move(owner)) {}

TDbxSession::~TDbxSession() {
    Disconnect();
    if (conn_) Api().connection_release(conn_);
    Api().driver_release(driver_);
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
