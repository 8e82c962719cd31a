// The head chain when memory runs out: the Nth allocation of the test's
// thread fails, for N = 1, 2, ... until the work goes through without a failure.
// The work is a connect, the open of both datasets and the write-through of
// a new line. Every run must end in an exception the dialog can show (no
// exception escapes a noexcept boundary of the driver, which would end the
// process), leave no transaction open, and leave the datasets usable: the
// same work done again without a failure writes the line once. Leaks are
// the leak checker's, at exit. Over the server, so that only the client
// library shares the process with the failing allocations, not the engine.
#include <gtest/gtest.h>

#include <new>
#include <string>

#include "base/Exception.h"
#include "data/HeadData.h"
#include "tests/hardening/Installation.h"
#include "tests/support/FailingAllocation.h"
#include "tests/support/TestFolder.h"

namespace {

using velmora::test::FbMode;
using velmora::test::FbTestDatabase;

// Connects, opens the heads (and with them the lines) and posts line "01"
// named `name`, carrying on from wherever an earlier try stopped.
void Work(data::HeadData& data, const std::string& name) {
    if (!data.CDS_DataMaster.Active()) data.Open();
    if (!data.CDS_DataSub.Active()) data.FollowLines();
    db::TClientDataSet& lines = data.CDS_DataSub;
    if (lines.State() == db::dsBrowse) lines.Append();
    data.CDS_DataSubHEAD_NO.SetAsString(data.CDS_DataMasterHEAD_NO.AsString());
    data.CDS_DataSubLINE_NO.SetAsString("01");
    data.CDS_DataSubLINE_NAME.SetAsString(name);
    lines.Post();
}

TEST(AllocationFault, EachAllocationOfAConnectAnOpenAndAWriteFailsInTurn) {
    VELMORA_NEED_FB(FbMode::kServer);
    FbTestDatabase db(FbMode::kServer);
    velmora::test::FillHeads(db, 2, 2);
    velmora::test::TestFolder folder;
    velmora::test::WriteConnectionFiles(folder.Path() + "/", db);

    // How many lines named `name` the database holds.
    auto written = [&](const std::string& name) {
        return db.Query("select count(*) from VELMORA_S where LINE_NAME = ?", {name}).at(0).at(0);
    };
    long runs = 0;
    for (long n = 1;; ++n) {
        const std::string name = "n" + std::to_string(n);
        bool raised = false;
        {
            data::HeadData data(folder.Path() + "/");
            velmora::test::FailNth(n);
            try {
                Work(data, name);
            } catch (const Exception&) {
                raised = true;
            } catch (const std::bad_alloc&) {
                raised = true;
            }
            if (!velmora::test::Disarm()) {
                EXPECT_FALSE(raised);
                EXPECT_EQ(written(name), "1");
                runs = n;
                break;
            }
            SCOPED_TRACE("allocation " + std::to_string(n) + " failed");
            EXPECT_FALSE(data.SQLConnection1.InTransaction());
            // A failure may also be absorbed on the way (a text left out of
            // a message): then the work went through.
            if (raised) {
                EXPECT_NO_THROW(Work(data, name));
            }
            EXPECT_EQ(data.CDS_DataSub.State(), db::dsBrowse);
            EXPECT_EQ(written(name), "1");
        }
        if (::testing::Test::HasFailure()) break;
        db.Execute("delete from VELMORA_S where LINE_NO = '01'");
    }
    std::printf("the work made %ld allocations; each failed once in turn\n", runs - 1);
    EXPECT_GT(runs, 1);
}

// A connect the database refuses: every run ends in an exception, the
// database's own text once nothing failed on the way.
TEST(AllocationFault, EachAllocationOfARefusedConnectFailsInTurn) {
    VELMORA_NEED_FB(FbMode::kServer);
    FbTestDatabase db(FbMode::kServer);
    velmora::test::TestFolder folder;
    velmora::test::WriteConnectionFiles(folder.Path() + "/", db,
                                        "Database=localhost:/nonexistent/none.fdb\n");
    for (long n = 1;; ++n) {
        std::string raised;
        raised.reserve(4096);  // taking the text in must not allocate
        bool injected = false;
        {
            data::HeadData data(folder.Path() + "/");
            velmora::test::FailNth(n);
            try {
                data.Open();
            } catch (const Exception& e) {
                raised = e.Message();
            } catch (const std::bad_alloc&) {
                raised = "out of memory";
            }
            injected = velmora::test::Disarm();
            EXPECT_NE(raised, "") << "allocation " << n;
            EXPECT_FALSE(data.SQLConnection1.Connected());
        }
        if (!injected) {
            EXPECT_NE(raised.find("none.fdb"), std::string::npos) << raised;
            std::printf("a refused connect made %ld allocations\n", n - 1);
            break;
        }
        if (::testing::Test::HasFailure()) break;
    }
}

}  // namespace
