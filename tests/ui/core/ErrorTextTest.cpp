// The error display's texts: the full-stop rule and the executable's base name.
#include <gtest/gtest.h>

#include "tests/ui/core/ErrorTextCases.h"
#include "ui/core/ErrorText.h"

namespace velmora::test {
namespace {

TEST(ErrorMessageText, AddsAFullStopAfterCharactersAboveIt) {
    for (const MessageCase& c : kMessageCases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(ui::ErrorMessageText(c.message), c.shown);
    }
}

TEST(ExecutableBaseName, DropsTheFolderAndEverythingFromTheFirstDot) {
    for (const ExecutableCase& c : kExecutableCases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.path)));
        EXPECT_EQ(ui::ExecutableBaseName(c.path), c.base);
    }
}

}  // namespace
}  // namespace velmora::test
