// The error display's texts: the full-stop rule and the executable's base name.
#include <gtest/gtest.h>

#include "ui/ErrorText.h"

namespace {

struct MessageCase {
    const char* message;
    const char* shown;
};

TEST(ErrorMessageText, AddsAFullStopAfterCharactersAboveIt) {
    const MessageCase cases[] = {
        {"Head missing", "Head missing."},
        {"Done.", "Done."},  // the full stop itself: not above
        {"Wait!", "Wait!"},  // '!' is below '.'
        {"a-", "a-"},        // '-' is 0x2D, just below
        {"a/", "a/."},       // '/' is 0x2F, just above
        {"Field 'x' must have a value", "Field 'x' must have a value."},
        {"count 1", "count 1."},
        {"ends in blank ", "ends in blank "},
        {"", ""},
        {"\xa7\xc7", "\xa7\xc7."},  // Big5 text ends in a double-byte character
        {"\xa7\x40", "\xa7\x40."},  // a trail byte in the ASCII range
    };
    for (const MessageCase& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(ui::ErrorMessageText(c.message), c.shown);
    }
}

struct NameCase {
    const wchar_t* path;
    const wchar_t* base;
};

TEST(ExecutableBaseName, DropsTheFolderAndEverythingFromTheFirstDot) {
    const NameCase cases[] = {
        {L"C:\\Program Files\\Orvalis\\HOSTAPP.EXE", L"HOSTAPP"},
        {L"C:\\apps.v2\\My.Host.exe", L"My"},  // dots in folders do not count
        {L"D:ERP.EXE", L"ERP"},                // a drive-relative path
        {L"Z:/opt/host/erp.exe", L"erp"},
        {L"host", L"host"},
        {L"C:\\apps\\.hidden.exe", L""},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.path)));
        EXPECT_EQ(ui::ExecutableBaseName(c.path), c.base);
    }
}

}  // namespace
