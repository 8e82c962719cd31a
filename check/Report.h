// What the installation check prints: one line a step, "ok" or "FAIL", the
// step's name, what it found and where, and for a failure what to do; at the
// end one line with the verdict. The text is the system's ANSI code page, as
// the installation's files and the database give it.
#pragma once

#include <cstdio>
#include <string>

namespace check {

// How far a failed step reaches: the dialog does not open, or it opens and
// then fails at this point (a write refused, a head it cannot create).
enum class Reach { kDialog, kWork };

class Report {
public:
    explicit Report(std::FILE* out) : out_(out) {}

    void Ok(const std::string& step, const std::string& found);
    void Fail(const std::string& step, const std::string& found, const std::string& to_do,
              Reach reach = Reach::kDialog);

    // The verdict line; the exit status: 0 when every step was ok, 1 when
    // the dialog would open but something failed, 2 when it would not open.
    int Finish();

private:
    std::FILE* out_;
    std::string first_stop_;  // the first step that keeps the dialog from opening
    int failures_ = 0;
};

}  // namespace check
