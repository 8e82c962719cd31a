// The head chain when the database goes wrong under it: the connection cut
// by the server, a row locked by another connection (with "WaitOnLocks" on
// and off), a read-only database, a row changed or removed by another user.
// Each write that cannot be made is refused with the database's text (the
// dialog shows it), leaves nothing pending, and loses nothing written
// before; the chain still closes. Embedded and over the server.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

#include "base/Exception.h"
#include "data/HeadData.h"
#include "driver/isc/ParameterBuffer.h"
#include "tests/hardening/Installation.h"
#include "tests/support/IscSession.h"

namespace {

using velmora::test::FbMode;
using velmora::test::FbTestDatabase;

class Fault : public ::testing::TestWithParam<FbMode> {
protected:
    void SetUp() override {
        VELMORA_NEED_FB(GetParam());
        db = std::make_unique<FbTestDatabase>(GetParam());
        velmora::test::FillHeads(*db, 3);
    }
    // The chain on `db`, open on the first head's lines.
    std::unique_ptr<data::HeadData> Open(const std::string& extra = "") {
        velmora::test::WriteConnectionFiles(folder.Path() + "/", *db, extra);
        auto data = std::make_unique<data::HeadData>(folder.Path() + "/");
        data->Open();
        return data;
    }
    // Posts a new line; "" when it reached the database, else the text the
    // dialog would show.
    static std::string PostLine(data::HeadData& data, const std::string& name) {
        data.CDS_DataSub.Append();
        data.CDS_DataSubLINE_NO.SetAsString("9");
        data.CDS_DataSubLINE_NAME.SetAsString(name);
        return Refusal([&] { data.CDS_DataSub.Post(); });
    }
    // Changes the name of line `lineNo` of the first head.
    static std::string EditLine(data::HeadData& data, const std::string& lineNo,
                                const std::string& name) {
        EXPECT_TRUE(data.CDS_DataSub.Locate("LINE_NO", lineNo));
        data.CDS_DataSub.Edit();
        data.CDS_DataSubLINE_NAME.SetAsString(name);
        return Refusal([&] { data.CDS_DataSub.Post(); });
    }
    static std::string Refusal(const std::function<void()>& write) {
        try {
            write();
            return "";
        } catch (const Exception& e) {
            return e.Message();
        }
    }
    int64_t Count(const std::string& where) {
        return std::stoll(
            db->Query("select count(*) from VELMORA_S where " + where).at(0).at(0).value());
    }
    // Another user's attachment, in a transaction of its own.
    std::unique_ptr<velmora::test::IscSession> OtherUser() {
        isc::ParameterBuffer dpb(isc::isc_dpb_version1);
        (void)dpb.Add(isc::isc_dpb_user_name, db->User());
        if (GetParam() == FbMode::kEmbedded)
            (void)dpb.Add(isc::isc_dpb_config, "Providers=Engine12");
        else
            (void)dpb.Add(isc::isc_dpb_password, db->Password());
        client = std::make_unique<isc::Client>(velmora::test::FbClientLibrary());
        return std::make_unique<velmora::test::IscSession>(
            *client, db->Database(), std::string(dpb.Data(), static_cast<size_t>(dpb.Length())));
    }

    std::unique_ptr<FbTestDatabase> db;
    velmora::test::TestFolder folder;
    std::unique_ptr<isc::Client> client;
};

TEST_P(Fault, ConnectionCutByTheServer) {
    auto data = Open();
    ASSERT_EQ(PostLine(*data, "before the cut"), "");
    // What a stopped server does to the dialog's attachment: the server ends it.
    db->Execute("delete from MON$ATTACHMENTS where MON$ATTACHMENT_ID <> current_connection");
    const std::string shown = PostLine(*data, "after the cut");
    std::printf("connection cut: %s\n", shown.c_str());
    EXPECT_NE(shown, "");
    EXPECT_EQ(data->CDS_DataSub.State(), db::dsInsert) << "the refused line stays open";
    EXPECT_EQ(data->CDS_DataSub.ChangeCount(), 0);
    EXPECT_EQ(Count("LINE_NAME = 'before the cut'"), 1);
    EXPECT_EQ(Count("LINE_NAME = 'after the cut'"), 0);
    data.reset();  // the dialog closes
}

TEST_P(Fault, RowLockedByAnotherUser) {
    for (const bool wait : {false, true}) {
        SCOPED_TRACE(wait ? "WaitOnLocks=True" : "WaitOnLocks=False");
        auto data = Open(wait ? "WaitOnLocks=True\n" : "WaitOnLocks=False\n");
        auto other = OtherUser();
        other->Run("update VELMORA_S set LINE_NAME = 'other' where LINE_NO = '2'", {});
        if (!wait) {
            const std::string shown = EditLine(*data, "2", "mine");
            std::printf("row locked, no wait: %s\n", shown.c_str());
            EXPECT_NE(shown, "");
            EXPECT_EQ(data->CDS_DataSub.State(), db::dsEdit);
            EXPECT_EQ(data->CDS_DataSub.ChangeCount(), 0);
            other.reset();  // rolled back
            EXPECT_EQ(Count("LINE_NAME = 'line 2'"), 1);
        } else {
            // The write waits for the other user, who gives up after a while.
            std::thread release([&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(500));
                other.reset();
            });
            const std::string shown = EditLine(*data, "2", "mine");
            release.join();
            std::printf("row locked, waiting: %s\n",
                        shown.empty() ? "written once free" : shown.c_str());
            EXPECT_EQ(shown, "");
            EXPECT_EQ(Count("LINE_NAME = 'mine'"), 1);
        }
    }
}

TEST_P(Fault, ReadOnlyDatabase) {
    const std::string target =
        GetParam() == FbMode::kEmbedded
            ? db->UnixFile()
            : "-user SYSDBA -password '" + db->Password() + "' " + db->Database();
    ASSERT_EQ(std::system(("gfix -mode read_only " + target).c_str()), 0);
    auto data = Open();
    const std::string shown = PostLine(*data, "refused");
    std::printf("read-only database: %s\n", shown.c_str());
    EXPECT_NE(shown, "");
    EXPECT_EQ(data->CDS_DataSub.State(), db::dsInsert);
    EXPECT_EQ(data->CDS_DataSub.ChangeCount(), 0);
    data.reset();
    ASSERT_EQ(std::system(("gfix -mode read_write " + target).c_str()), 0);
    EXPECT_EQ(Count("LINE_NAME = 'refused'"), 0);
}

TEST_P(Fault, RowChangedOrRemovedByAnotherUser) {
    struct Case {
        const char* what;
        const char* otherUser;  // done after the dialog read the lines
        std::function<std::string(data::HeadData&)> write;
    };
    const Case cases[] = {
        {"edit of a changed row", "update VELMORA_S set LINE_NAME = 'changed' where LINE_NO = '3'",
         [](data::HeadData& data) { return EditLine(data, "3", "mine"); }},
        {"edit of a removed row", "delete from VELMORA_S where LINE_NO = '4'",
         [](data::HeadData& data) { return EditLine(data, "4", "mine"); }},
        {"delete of a changed row",
         "update VELMORA_S set LINE_NAME = 'changed' where LINE_NO = '5'",
         [](data::HeadData& data) {
             EXPECT_TRUE(data.CDS_DataSub.Locate("LINE_NO", "5"));
             return Refusal([&] { data.CDS_DataSub.Delete(); });
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto data = Open();
        db->Execute(c.otherUser);
        const std::string shown = c.write(*data);
        std::printf("%s: %s\n", c.what, shown.c_str());
        EXPECT_EQ(shown, "Record not found or changed by another user");
        EXPECT_EQ(data->CDS_DataSub.ChangeCount(), 0) << "read again";
        EXPECT_EQ(data->CDS_DataSub.RecordCount(),
                  Count("HEAD_NO = '" + data->CDS_DataMasterHEAD_NO.AsString() + "'"));
    }
    EXPECT_EQ(Count("LINE_NAME = 'changed'"), 2);
    EXPECT_EQ(Count("LINE_NAME = 'mine'"), 0);
}

INSTANTIATE_TEST_SUITE_P(Modes, Fault, ::testing::Values(FbMode::kEmbedded, FbMode::kServer),
                         ::testing::PrintToStringParamName());

}  // namespace
