// The database layer's error. Failures of the connection itself carry the
// component's name as a prefix ("SQLConnection1: ..."); the caller builds
// that text with Named().
//
// Its kind tells the dialog what the failure means for the user's change:
// refused by the database (correct it), a conflict with another user, a
// lock another transaction holds, a connection that is gone (the change is
// kept until it is back), a call the user cancelled, a commit whose outcome
// is unknown (the connection went while it was on its way: the database
// may or may not hold the change).
#pragma once

#include "base/Exception.h"

namespace db {

enum class TDatabaseErrorKind {
    Other,
    Refused,
    Conflict,
    LockConflict,
    ConnectionLost,
    Cancelled,
    OutcomeUnknown
};

// What a user is told of a row that another user changed or removed.
inline constexpr char kChangedByAnotherUser[] = "Record not found or changed by another user";

class EDatabaseError : public Exception {
public:
    explicit EDatabaseError(std::string message,
                            TDatabaseErrorKind kind = TDatabaseErrorKind::Other)
        : Exception(std::move(message)), kind_(kind) {}

    TDatabaseErrorKind Kind() const noexcept { return kind_; }

    static EDatabaseError Named(std::string_view component, std::string_view message,
                                TDatabaseErrorKind kind = TDatabaseErrorKind::Other) {
        return EDatabaseError(std::string(component) + ": " + std::string(message), kind);
    }

private:
    TDatabaseErrorKind kind_;
};

}  // namespace db
