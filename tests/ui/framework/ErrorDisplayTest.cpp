// The error display on real windows: failures in the form's create and
// show steps and in a window procedure while the form runs are shown in the
// system's message box (found on the screen and read), a silent abort shows
// nothing, and the form goes on with the focus where it was.
#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "base/Exception.h"
#include "os/CodePage.h"
#include "tests/ui/UiWindows.h"
#include "tests/ui/core/ErrorTextCases.h"
#include "ui/controls/SkinButton.h"
#include "ui/framework/ErrorDisplay.h"
#include "ui/framework/Form.h"

namespace velmora::test {
namespace {

enum class Where { kCreate, kShow, kClick };

struct FailureCase {
    const char* name;
    Where where;
    std::function<void()> fail;
    std::optional<std::wstring> shown;  // none: nothing is shown
};

class ErrorDisplay : public testing::TestWithParam<FailureCase> {
protected:
    ErrorDisplay() {
        form.CreateForm({.client_width = 300, .client_height = 120, .caption = "form"});
        button.Create(form, {.left = 10, .top = 10, .width = 75, .height = 25});
        button.SetCaption("press");
        form.OnShow = [this] {
            form.FocusControl(button.Hwnd());
            if (GetParam().where == Where::kShow) GetParam().fail();
        };
        form.OnCreate = [] {
            if (GetParam().where == Where::kCreate) GetParam().fail();
        };
        button.OnClick = [this] {
            clicked = true;
            GetParam().fail();
        };
    }
    ~ErrorDisplay() override { EXPECT_FALSE(DrainQuit()); }

    // Reads the box that shows the failure, then answers it with Enter.
    Step ReadTheBox() {
        return [this] {
            HWND box = ThreadWindow(L"#32770", ui::ErrorDisplayTitle().c_str());
            if (!box || GetForegroundWindow() != box) return false;
            std::vector<std::wstring> texts = ChildTexts(box, L"Static");
            EXPECT_NE(std::find(texts.begin(), texts.end(), *GetParam().shown), texts.end())
                << "text not found in the box";
            EXPECT_EQ(ChildTexts(box, L"Button").size(), 1u) << "a single button";
            Tap(VK_RETURN);
            return true;
        };
    }

    ui::TForm form;
    ui::TbsSkinButton button;
    bool clicked = false;
};

TEST_P(ErrorDisplay, ShowsTheFailureAndTheFormGoesOn) {
    const FailureCase& c = GetParam();
    std::vector<Step> steps;
    if (c.where == Where::kClick) {
        steps.push_back([this] {
            if (GetActiveWindow() != form.Hwnd() || GetFocus() != button.Hwnd()) return false;
            Tap(VK_SPACE);
            return true;
        });
        steps.push_back([this] {
            if (!clicked) return false;
            // A box would be open by now: it is shown inside the handler's call.
            EXPECT_EQ(AnyBoxOpen(), GetParam().shown.has_value());
            return true;
        });
    }
    if (c.shown) steps.push_back(ReadTheBox());
    steps.push_back([this] {
        if (AnyBoxOpen() || GetActiveWindow() != form.Hwnd()) return false;
        EXPECT_EQ(GetFocus(), button.Hwnd()) << "the focus came back";
        form.Close();
        return true;
    });
    StepScript script(std::move(steps));

    form.DoCreate();
    EXPECT_EQ(form.ShowModal(), ui::mrCancel);
    EXPECT_TRUE(script.Finished());
}

// A failure of ours with the message of `row` (plain ASCII), and what the
// box shows for it.
FailureCase OurFailure(const char* name, Where where, const MessageCase& row) {
    std::string_view shown = row.shown;
    return {name, where, [message = row.message] { throw Exception(message); },
            std::wstring(shown.begin(), shown.end())};
}
void Abort() {
    throw EAbort();
}

INSTANTIATE_TEST_SUITE_P(
    Form, ErrorDisplay,
    testing::Values(OurFailure("CreateStep", Where::kCreate, kAddsAFullStop),
                    OurFailure("ShowStep", Where::kShow, kEndsInAFullStop),
                    OurFailure("WindowProcedure", Where::kClick, kEndsBelowTheFullStop),
                    FailureCase{"AnsiMessage", Where::kClick,
                                [] { throw Exception(os::Utf8ToAnsi("欄位序必須有值")); },
                                L"欄位序必須有值."},
                    FailureCase{"StandardException", Where::kClick,
                                [] { throw std::runtime_error("bad"); }, L"bad."},
                    FailureCase{"SilentAbortInCreate", Where::kCreate, Abort, std::nullopt},
                    FailureCase{"SilentAbortInShow", Where::kShow, Abort, std::nullopt},
                    FailureCase{"SilentAbortInHandler", Where::kClick, Abort, std::nullopt}),
    [](const testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

TEST(ErrorDisplayTitle, IsTheBaseNameWithEveryCharacterAfterTheFirstInLowerCase) {
    for (const ExecutableCase& c : kExecutableCases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.path)));
        EXPECT_EQ(ui::ErrorDisplayTitle(c.path), c.title);
    }
    // This program is "UiForm.Tests.exe".
    EXPECT_EQ(ui::ErrorDisplayTitle(), L"Uiform");
}

}  // namespace
}  // namespace velmora::test
