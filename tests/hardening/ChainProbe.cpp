/*
 * Drives the head chain through connection files written into the probe's own folder, and turns
 * what a write throws into a Shown. Open and Closed hand the chain to the caller, who then passes
 * it to the static write helpers. Count asks the test database instead, so a line the chain merely
 * holds is not counted.
 */
#include "tests/hardening/ChainProbe.h"

#include <gtest/gtest.h>

#include "tests/hardening/Installation.h"

namespace velmora::test {

std::unique_ptr<data::HeadData> ChainProbe::Open(const std::string& extra) {
    WriteConnectionFiles(folder_.Path() + "/", db_, extra);
    auto data = std::make_unique<data::HeadData>(folder_.Path() + "/");
    data->Open();
    return data;
}

std::unique_ptr<data::HeadData> ChainProbe::Closed(const std::string& vendorLib) {
    WriteConnectionFiles(folder_.Path() + "/", db_, "", vendorLib);
    return std::make_unique<data::HeadData>(folder_.Path() + "/");
}

Shown ChainProbe::PostLine(data::HeadData& data, const std::string& name) {
    data.CDS_DataSub.Append();
    data.CDS_DataSubLINE_NO.SetAsString("9");
    data.CDS_DataSubLINE_NAME.SetAsString(name);
    // Only Post runs inside Outcome: an exception from Append or the field assignments reaches the
    // test instead of passing for a refused write.
    return Outcome([&] { data.CDS_DataSub.Post(); });
}

Shown ChainProbe::EditLine(data::HeadData& data, const std::string& lineNo,
                           const std::string& name) {
    EXPECT_TRUE(data.CDS_DataSub.Locate("LINE_NO", lineNo));
    data.CDS_DataSub.Edit();
    data.CDS_DataSubLINE_NAME.SetAsString(name);
    return Outcome([&] { data.CDS_DataSub.Post(); });
}

Shown ChainProbe::Outcome(const std::function<void()>& write) {
    try {
        write();
        // Success also carries kind Other, so only the empty text tells it from a failure.
        return {};
    } catch (const db::EDatabaseError& e) {
        return {e.Message(), e.Kind()};
    } catch (const Exception& e) {
        return {e.Message(), db::TDatabaseErrorKind::Other};
    }
}

int64_t ChainProbe::Count(const std::string& where) const {
    // count(*) gives one row with one non-null column even when nothing matches, so "0" becomes 0.
    return std::stoll(
        db_.Query("select count(*) from VELMORA_S where " + where).at(0).at(0).value());
}

}  // namespace velmora::test
