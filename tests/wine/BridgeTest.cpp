// The bridge gds32.dll hands the caller the native client's message texts in
// the ANSI code page: the client writes them in the Unix locale's character
// set (UTF-8 here), except the caller's own bytes that it gives back.
#include <gtest/gtest.h>

#include <string>

#include "driver/isc/isc_api.h"
#include "os/Library.h"

namespace {

constexpr isc::Status kRandom = 335544382;  // isc_random, whose text is its argument alone

struct Text {
    const char* name;
    const char* given;     // the argument, as the native client's text has it
    const char* expected;  // the text the caller gets
};

void PrintTo(const Text& text, std::ostream* out) {
    *out << text.name;
}

class BridgeMessage : public testing::TestWithParam<Text> {};

TEST_P(BridgeMessage, ComesInTheAnsiCodePage) {
    const os::Library bridge = os::Library::Load("gds32.dll");
    ASSERT_TRUE(bridge.Loaded()) << "the bridge is not on the search path";
    const auto interpret = bridge.Function<isc::fb_interpret_fn>("fb_interpret");
    ASSERT_NE(interpret, nullptr);
    const isc::Status status[] = {isc::isc_arg_gds, kRandom, isc::isc_arg_string,
                                  reinterpret_cast<isc::Status>(GetParam().given),
                                  isc::isc_arg_end};
    const isc::Status* cursor = status;
    char buffer[512] = {};
    const int32_t length = interpret(buffer, sizeof buffer, &cursor);
    EXPECT_EQ(std::string(buffer, length > 0 ? length : 0), GetParam().expected);
    EXPECT_EQ(buffer[length > 0 ? length : 0], '\0');
}

INSTANTIATE_TEST_SUITE_P(
    WineBed, BridgeMessage,
    testing::Values(Text{"Ascii", "No such file", "No such file"},
                    // "台北" in UTF-8, then in Big5
                    Text{"Utf8", "\xe5\x8f\xb0\xe5\x8c\x97 x", "\xa5\x78\xa5\x5f x"},
                    // Not UTF-8: the caller's own Big5 bytes stay as they are
                    Text{"CallersBig5", "\xa5\x78\xa5\x5f", "\xa5\x78\xa5\x5f"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
