// One attachment with one transaction, for the test helpers: attaches on
// construction, rolls back what was not committed and detaches on
// destruction (never throwing). Every call is checked; a failure throws
// std::runtime_error with the database's message.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "driver/isc/IscClient.h"

namespace velmora::test {

class IscSession {
public:
    using Value = std::optional<std::string>;
    using Rows = std::vector<std::vector<Value>>;

    // Creates the database `database` and detaches again.
    static void Create(const isc::Client& client, const std::string& database,
                       const std::string& dpb, uint16_t dialect);

    IscSession(const isc::Client& client, const std::string& database, const std::string& dpb);
    ~IscSession();
    IscSession(const IscSession&) = delete;
    IscSession& operator=(const IscSession&) = delete;

    // Runs one statement in the session's transaction (started when none
    // is open); a select returns its rows, anything else none.
    Rows Run(const std::string& sql, const std::vector<Value>& params);
    void Commit();
    // Drops the database; the session is detached afterwards.
    void Drop();

private:
    void Check(const isc::Status* status, const std::string& what) const;
    void StartTransaction();

    const isc::Client& client_;
    isc::Handle db_{};
    isc::Handle tr_{};
};

}  // namespace velmora::test
