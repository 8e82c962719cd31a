// Which of the navigator's buttons are enabled in each state of the dataset.
#include <gtest/gtest.h>

#include <string>

#include "ui/navigator/rules/NavigatorButtons.h"

namespace {

struct NavCase {
    const char* name;
    ui::NavigatorDataState state;
    const char* enabled;  // one letter per button, '-' when disabled: FPNLIDEOCR
};

TEST(NavigatorButtons, EnabledByTheDataSetState) {
    // Rows that differ in one flag show its effect: against "middle", "first of many" sets only
    // the second flag and loses F and P, while "last" sets only the third and loses N and L.
    const NavCase cases[] = {
        {"closed", {}, "----------"},
        {"empty", {true, true, true, true, false, true}, "----I-E--R"},
        {"first of many", {true, true, false, true, false, false}, "--NLIDE--R"},
        {"middle", {true, false, false, true, false, false}, "FPNLIDE--R"},
        {"last", {true, false, true, true, false, false}, "FP--IDE--R"},
        {"editing", {true, false, false, true, true, false}, "FPNLID-OCR"},
        {"read-only", {true, false, false, false, false, false}, "FPNL------"},
    };
    for (const NavCase& c : cases) {
        // All rows share one EXPECT_EQ, so the trace tells which one failed; a failure does not
        // stop the loop.
        SCOPED_TRACE(c.name);
        auto enabled = ui::NavigatorEnabled(c.state);
        std::string shown;
        // Letter i stands for enabled[i], so the letters must keep the order of the returned
        // buttons.
        for (size_t i = 0; i < enabled.size(); ++i) shown += enabled[i] ? "FPNLIDEOCR"[i] : '-';
        EXPECT_EQ(shown, c.enabled);
    }
}

}  // namespace
