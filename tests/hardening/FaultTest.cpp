// The head chain when the database goes wrong under it: the connection cut
// by the server, a row locked by another connection (with "WaitOnLocks" on
// and off), a read-only database, a row changed or removed by another user.
// Each write that cannot be made is refused with the database's text (the
// dialog shows it), leaves nothing pending, and loses nothing written
// before; the chain still closes. Embedded and over the server.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "data/HeadData.h"
#include "tests/hardening/ChainProbe.h"
#include "tests/hardening/Installation.h"
#include "tests/support/FbServerInstance.h"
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
        probe = std::make_unique<velmora::test::ChainProbe>(*db);
    }
    std::unique_ptr<data::HeadData> Open(const std::string& extra = "") {
        return probe->Open(extra);
    }
    // "" when the write reached the database, else the text the dialog shows.
    static std::string PostLine(data::HeadData& data, const std::string& name) {
        return velmora::test::ChainProbe::PostLine(data, name).text;
    }
    static std::string EditLine(data::HeadData& data, const std::string& lineNo,
                                const std::string& name) {
        return velmora::test::ChainProbe::EditLine(data, lineNo, name).text;
    }
    static std::string Refusal(const std::function<void()>& write) {
        return velmora::test::ChainProbe::Outcome(write).text;
    }
    int64_t Count(const std::string& where) { return probe->Count(where); }
    // Another user's attachment, in a transaction of its own.
    std::unique_ptr<velmora::test::IscSession> OtherUser() { return db->OpenSession(); }

    std::unique_ptr<FbTestDatabase> db;
    std::unique_ptr<velmora::test::ChainProbe> probe;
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
    db->SetReadOnly(true);
    auto data = Open();
    const std::string shown = PostLine(*data, "refused");
    std::printf("read-only database: %s\n", shown.c_str());
    EXPECT_NE(shown, "");
    EXPECT_EQ(data->CDS_DataSub.State(), db::dsInsert);
    EXPECT_EQ(data->CDS_DataSub.ChangeCount(), 0);
    data.reset();
    db->SetReadOnly(false);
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

// The database shut down (gfix, the server staying up) and brought online
// again while the chain is open: the refresh after the shutdown finds the
// connection lost; once the database is back, the next one connects again,
// as a post does, and reads what the database now holds.
TEST(DatabaseShutDown, RefreshConnectsAgainOnceTheDatabaseIsBack) {
    VELMORA_NEED_FB_SERVER_INSTANCE();
    velmora::test::FbServerInstance server;
    FbTestDatabase db(server.Address());
    velmora::test::FillHeads(db, 1, 2);
    velmora::test::ChainProbe probe(db);
    auto data = probe.Open();
    auto refresh = [&] {
        return velmora::test::ChainProbe::Outcome([&] { data->CDS_DataSub.Refresh(); });
    };
    server.Gfix(db, "-shut single -force 0");
    const velmora::test::Shown down = refresh();
    EXPECT_EQ(down.kind, db::TDatabaseErrorKind::ConnectionLost) << down.text;
    server.Gfix(db, "-online");
    db.AddLine("0000001", "3", std::string("written meanwhile"));
    for (const char* which : {"first", "second"}) {
        SCOPED_TRACE(which);
        const velmora::test::Shown back = refresh();
        EXPECT_EQ(back.text, "");
        EXPECT_EQ(data->CDS_DataSub.RecordCount(), 3);
    }
    EXPECT_EQ(velmora::test::ChainProbe::PostLine(*data, "after").text, "");
    EXPECT_EQ(probe.Count("LINE_NAME = 'after'"), 1);
}

INSTANTIATE_TEST_SUITE_P(Modes, Fault, ::testing::Values(FbMode::kEmbedded, FbMode::kServer),
                         ::testing::PrintToStringParamName());

}  // namespace
