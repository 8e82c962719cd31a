// The bridge gds32.dll hands the caller the native client's message texts in
// the ANSI code page: the client writes them in the Unix locale's character
// set (UTF-8 here), except the caller's own bytes that it gives back.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using Interpret = int32_t(__stdcall*)(char* buffer, uint32_t size, const intptr_t** status);

constexpr intptr_t kArgGds = 1, kArgString = 2, kArgEnd = 0;
constexpr intptr_t kRandom = 335544382;  // isc_random, whose text is its argument alone

struct Text {
  const char* name;
  const char* given;     // the argument, as the native client's text has it
  const char* expected;  // the text the caller gets
};

void PrintTo(const Text& text, std::ostream* out) { *out << text.name; }

class BridgeMessage : public testing::TestWithParam<Text> {};

TEST_P(BridgeMessage, ComesInTheAnsiCodePage)
{
  HMODULE bridge = LoadLibraryA("gds32.dll");
  ASSERT_NE(bridge, nullptr) << "the bridge is not on the search path";
  auto interpret =
      reinterpret_cast<Interpret>(reinterpret_cast<void*>(GetProcAddress(bridge, "fb_interpret")));
  ASSERT_NE(interpret, nullptr);
  const intptr_t status[] = {kArgGds, kRandom, kArgString,
                             reinterpret_cast<intptr_t>(GetParam().given), kArgEnd};
  const intptr_t* cursor = status;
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
