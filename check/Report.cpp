/*
 * Writes each step as one line to out_ and keeps from the failures their number and the first step
 * that stops the dialog; Finish derives the verdict and exit status from these two.
 */
#include "check/Report.h"

namespace check {
namespace {

// One line a step: the database's words may come in several.
std::string OneLine(std::string text) {
    std::string line;
    for (char c : text) {
        // Dropped so that a Windows line end gives one separator: "a\r\nb" becomes "a / b".
        if (c == '\r') continue;
        if (c == '\n')
            line += " / ";
        else
            line += c;
    }
    return line;
}

}  // namespace

void Report::Ok(const std::string& step, const std::string& found) {
    std::fprintf(out_, "ok   %s: %s\n", step.c_str(), OneLine(found).c_str());
}

void Report::Fail(const std::string& step, const std::string& found, const std::string& to_do,
                  Reach reach) {
    std::fprintf(out_, "FAIL %s: %s -- %s\n", step.c_str(), OneLine(found).c_str(), to_do.c_str());
    ++failures_;
    // Later stopping steps do not replace the first, since they may merely follow from it; they
    // still add to failures_.
    if (reach == Reach::kDialog && first_stop_.empty()) first_stop_ = step;
}

int Report::Finish() {
    if (!first_stop_.empty()) {
        std::fprintf(out_, "FAIL: the dialog would not open (see \"%s\")\n", first_stop_.c_str());
        return 2;
    }
    if (failures_ > 0) {
        std::fprintf(out_, "FAIL: the dialog would open, but %d step%s failed\n", failures_,
                     failures_ == 1 ? "" : "s");
        return 1;
    }
    std::fprintf(out_, "ok: the dialog would open\n");
    return 0;
}

}  // namespace check
