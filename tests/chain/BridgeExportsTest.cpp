// The Wine bridge exports exactly the entry points the client loader
// resolves: one missing would fail every load under Wine, one extra would
// be an untested forward.
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "driver/isc/IscClient.h"
#include "tests/support/FbTestDatabase.h"

namespace velmora::test {
namespace {

std::set<std::string> SpecExports(const std::string& spec_file_text) {
    std::set<std::string> names;
    std::istringstream lines(spec_file_text);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string ordinal, convention, entry;
        if (!(words >> ordinal >> convention >> entry) || ordinal != "@") continue;
        EXPECT_EQ(convention, "stdcall") << line;
        names.insert(entry.substr(0, entry.find('(')));
    }
    return names;
}

TEST(BridgeExports, AreExactlyTheClientFunctions) {
    const std::set<std::string> expected(isc::kClientFunctionNames,
                                         isc::kClientFunctionNames + isc::kClientFunctionCount);
    EXPECT_EQ(SpecExports(ReadFile(LocalPathOf(VELMORA_BRIDGE_SPEC))), expected);
}

TEST(BridgeExports, ClientLibraryResolvesEveryEntryPoint) {
    isc::Client client(FbClientLibrary());
    EXPECT_TRUE(client.Loaded()) << client.Error();
}

}  // namespace
}  // namespace velmora::test
