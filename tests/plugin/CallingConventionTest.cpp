// A plain C host that declares the exports __stdcall or __cdecl: both find
// them by their plain names and call them with the stack intact.
#include <gtest/gtest.h>

#include "tests/plugin/CallingConventionHost.h"
#include "tests/plugin/HostTest.h"

namespace velmora::test {
namespace {

class CallingConvention : public VelmoraHostTest,
                          public testing::WithParamInterface<HostConvention> {};

TEST_P(CallingConvention, CallsBothExportsByTheirPlainNames) {
    db.AddHead("H1", std::string("one"));
    db.AddLine("H1", "01", std::string("a line"));
    files.SetHead("H1");
    velmora.reset();  // the C host loads the module itself

    HostCallResult result;
    {
        DialogScript script({WaitForDialog(), ClickExitButton()});
        HostCallVelmora((host::ExecutableFolder() + L"Velmora.dll").c_str(), GetParam(), &result);
        EXPECT_TRUE(script.Finished());
    }
    ASSERT_TRUE(result.loaded);
    EXPECT_FALSE(result.decorated_export);
    EXPECT_EQ(result.cur_id_before, 0);
    EXPECT_EQ(result.value, 0);
    EXPECT_TRUE(result.stack_kept);
    EXPECT_STREQ(result.cur_id, "H1");
}

INSTANTIATE_TEST_SUITE_P(Hosts, CallingConvention, testing::Values(kHostStdcall, kHostCdecl),
                         [](const auto& info) {
                             return std::string(info.param == kHostStdcall ? "Stdcall" : "Cdecl");
                         });

}  // namespace
}  // namespace velmora::test
