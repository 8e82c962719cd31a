// Runs VelmoraCheck.exe on a folder and keeps what it printed and its exit
// status.
#pragma once

#include <string>
#include <vector>

namespace velmora::test {

struct CheckOutcome {
    std::vector<std::string> lines;
    int status = -1;

    // The first line of `step` ("ok   step: ..." or "FAIL step: ..."); empty when none.
    std::string Line(const std::string& step) const;
    // The first failing line; empty when none.
    std::string FirstFailure() const;
};

// `folder`: a Windows path.
CheckOutcome RunCheck(const std::string& folder);

}  // namespace velmora::test
