// The statement trace as an installer turns it on: "Trace File" in the
// connection's section. The dialog opens, a line is posted and a line the
// database refuses is posted; the trace tells each step with the database's
// words and never the password, and a trace that is off or a file that
// cannot be written leave the run exactly as it is without one.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/plugin/HostTest.h"
#include "tests/support/TestFolder.h"

namespace velmora::test {
namespace {

struct TraceCase {
    const char* name;
    const char* file;  // in the test's folder, "" for the folder itself; null: no key
};

void PrintTo(const TraceCase& c, std::ostream* out) {
    *out << c.name;
}

std::string TraceOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class DialogTrace : public VelmoraHostTest, public testing::WithParamInterface<TraceCase> {
protected:
    DialogTrace() {
        db.Execute("alter table VELMORA_S add check (LINE_NAME is distinct from 'bad')");
        db.AddHead("H", std::string("the head"));
        files.SetHead("H");
        db.AddLine("H", "01", std::string("one"));
        db.AddLine("H", "02", std::string("two"));
    }
    TestFolder folder;
};

Step Key(BYTE vk) {
    return Do([vk] { Tap(vk); });
}
Step Keys(const char* text) {
    return Do([text] { TypeKeys(text); });
}

TEST_P(DialogTrace, OpenPostAndRefusedPost) {
    const TraceCase& c = GetParam();
    const std::string file = c.file ? folder.File(c.file) : std::string();
    if (c.file) {
        files.WriteConnections(
            db.Database(), "Trace File=" + (*c.file ? file : folder.Path()) + "\nTrace Size=256\n");
    }
    std::string shown;
    auto outcome = Run(
        {WaitForDialog(), Key(VK_TAB), Keys("uno"), Key(VK_DOWN), Keys("bad"), Key(VK_UP),
         WaitFor([] { return MessageBoxWindow() != nullptr; }), Do([&shown] {
             shown = MessageBoxAnsiText(MessageBoxWindow());
             Tap(VK_RETURN);
         }),
         WaitFor([] { return MessageBoxWindow() == nullptr; }), Key(VK_ESCAPE), ClickExitButton()});

    // The same run whatever the trace does.
    EXPECT_FALSE(outcome.failed) << outcome.message;
    EXPECT_NE(shown.find("CHECK"), std::string::npos) << shown;
    EXPECT_EQ(Lines(), (std::vector<std::string>{"H:01:uno", "H:02:two"}));
    EXPECT_EQ(velmora->CurID(), "H");
    if (!c.file || !*c.file) {
        EXPECT_EQ(TraceOf(folder.File("trace.log")), "");
        return;
    }

    const std::string trace = TraceOf(file);
    SCOPED_TRACE(trace);
    const std::vector<std::string> steps = {
        " connect database='" + db.Database() + "' user='" + db.User() + "' role='RoleName'",
        "from VELMORA_M",              // the heads read
        " rows (",                     // and fetched
        "start transaction 1",         // the post
        "['uno', 'H', '01', 'one']",   // the line written, found by its old values
        "-> 1 rows touched",           //
        "commit transaction 1 -> ok",  //
        "start transaction 1",         // the refused post
        "-> error refused (1000): Operation violates CHECK constraint",
        "rollback transaction 1",
        " disconnect -> ok",
    };
    size_t at = 0;
    for (const std::string& step : steps) {
        const size_t found = trace.find(step, at);
        EXPECT_NE(found, std::string::npos) << step;
        if (found != std::string::npos) at = found + step.size();
    }
    EXPECT_EQ(trace.find("assword"), std::string::npos);
    if (!db.Password().empty()) {
        EXPECT_EQ(trace.find(db.Password()), std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(Traces, DialogTrace,
                         testing::Values(TraceCase{"Traced", "trace.log"},
                                         TraceCase{"FileCannotBeWritten", ""},
                                         TraceCase{"Off", nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velmora::test
