// The installation check: the steps of the dialog's creation, taken one at a
// time by the module's own code (the connection's connect steps, the head
// and line data's open, the head setting), each reported as it ends. Only
// reads: the rights are read in a transaction that is rolled back.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "check/Report.h"
#include "data/HeadData.h"

namespace check {

class InstallationCheck {
public:
    // `folder`: the host executable's folder (no trailing separator).
    InstallationCheck(std::string folder, Report& report);

    void Run();

private:
    void Module();
    // The connection's steps; each false when it fails.
    bool Settings();
    bool Libraries();
    bool Attach();
    void ServerVersion();
    // The heads and the current head's lines, as the dialog opens them.
    bool Tables();
    void Columns(const std::string& step, const db::TDataSet& dataSet,
                 std::initializer_list<const db::TField*> fields);
    void Head();
    void Rights();

    // The failure of a library the connection could not take.
    void LibraryFailure(const std::string& step, const std::string& name,
                        const std::string& message);
    // The database's one-column answer to `sql`, row by row.
    std::vector<std::string> Query(const std::string& sql);

    std::string folder_;
    Report& report_;
    data::HeadData data_;
    db::TSQLConnection& connection_ = data_.SQLConnection1;
};

}  // namespace check
