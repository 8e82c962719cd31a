#include "tests/check/CheckRun.h"

#include <sstream>

#include "tests/support/TestFolder.h"
#include "tests/support/win32/ChildProcess.h"

namespace velmora::test {

std::string CheckOutcome::Line(const std::string& step) const {
    for (const std::string& line : lines)
        if (line.find(" " + step + ": ") != std::string::npos) return line;
    return "";
}

std::string CheckOutcome::FirstFailure() const {
    for (const std::string& line : lines)
        if (line.rfind("FAIL ", 0) == 0) return line;
    return "";
}

CheckOutcome RunCheck(const std::string& folder) {
    std::string command = "\"";
    command += LocalPathOf(VELMORA_CHECK_EXE);
    command += "\" \"" + folder + "\"";
    const ChildOutput run = RunCapturingOutput(command);
    CheckOutcome outcome;
    outcome.status = static_cast<int>(run.status);
    std::istringstream lines(run.text);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        outcome.lines.push_back(line);
    }
    return outcome;
}

}  // namespace velmora::test
