// One host process running the whole dialog many times in a row: what a run
// takes from the process (USER and GDI objects, handles, windows, private
// memory, references to its accessibility objects) must be given back, so
// the figures stay flat from run to run.
#include <gtest/gtest.h>

#include <cstdio>
#include <string_view>
#include <vector>

#include "os/CodePage.h"
#include "tests/accessibility/AccessibleClient.h"
#include "tests/accessibility/UiaClient.h"
#include "tests/hardening/DialogProbe.h"
#include "tests/hardening/Installation.h"

namespace {

using velmora::test::AccessibleRef;
using velmora::test::FbTestDatabase;

constexpr int kRuns = 100;
constexpr int kEvery = 10;
constexpr int kFailedRuns = 40;

// What a screen reader holds on to: the objects of the controls we draw and
// of the frame's title bar, and of their first children, and the UI
// Automation providers of the controls, taken while the dialog is up. Given
// back once that dialog is gone, each must refuse calls and be freed by this
// last release: the module kept no reference.
class HeldObjects {
public:
    ~HeldObjects() { Settle(); }

    void Take(HWND dialog) {
        Settle();
        EnumChildWindows(dialog, TakeWindow, reinterpret_cast<LPARAM>(this));
        Hold(dialog, OBJID_TITLEBAR);
    }

    // Checks and releases what the last run's dialog handed out.
    void Settle() {
        for (AccessibleRef& object : held_) {
            if (object.NameResult() != CO_E_OBJNOTCONNECTED) ++stillConnected;
            if (object.Release() != 0) ++leaked;
        }
        held_.clear();
        for (IRawElementProviderSimple* provider : providers_) {
            VARIANT name;
            VariantInit(&name);
            if (provider->GetPropertyValue(UIA_NamePropertyId, &name) !=
                ui::accessibility::uia::kElementNotAvailable)
                ++stillConnected;
            VariantClear(&name);
            if (provider->Release() != 0) ++leaked;
        }
        providers_.clear();
    }

    int taken = 0;
    int stillConnected = 0;  // objects that still answered after their window was gone
    int leaked = 0;          // objects a release did not free

private:
    static BOOL CALLBACK TakeWindow(HWND window, LPARAM self) {
        wchar_t name[64] = L"";
        GetClassNameW(window, name, 64);
        for (std::wstring_view ours :
             {L"VelmoraDBGrid", L"VelmoraDBNavigator", L"VelmoraSkinButton"})
            if (ours == name) reinterpret_cast<HeldObjects*>(self)->Hold(window, OBJID_CLIENT);
        return TRUE;
    }

    void Hold(HWND window, LONG objectId) {
        if (IRawElementProviderSimple* provider = velmora::test::ProviderOf(window, objectId)) {
            providers_.push_back(provider);
            ++taken;
        }
        AccessibleRef object = AccessibleRef::FromWindow(window, objectId);
        if (!object) return;
        for (long i = 1; i <= object.ChildCount() && i <= 3; ++i)
            if (AccessibleRef child = object.Child(i)) Keep(std::move(child));
        Keep(std::move(object));
    }

    void Keep(AccessibleRef object) {
        held_.push_back(std::move(object));
        ++taken;
    }

    std::vector<AccessibleRef> held_;
    std::vector<IRawElementProviderSimple*> providers_;  // one reference each
};

TEST(LongRun, RepeatedDialogRunsGiveBackWhatTheyTake) {
    VELMORA_NEED_FB(velmora::test::DefaultFbMode());
    FbTestDatabase db;
    velmora::test::FillHeads(db, 1000);
    const std::string folder = velmora::test::ExecutableFolderAnsi();
    velmora::test::WriteConnectionFiles(folder, db);
    velmora::test::WriteTextFile(folder + "Velmora.ini", "[Head]\r\nProd_id=0000001\r\n");
    host::VelmoraModule module(os::AnsiToWide(velmora::test::LocalPathOf(VELMORA_MODULE)));

    HeldObjects held;
    const auto samples = velmora::test::RunDialogRepeatedly(
        module, kRuns, kEvery, [&held](HWND dialog) { held.Take(dialog); });
    held.Settle();
    std::printf(
        "accessibility objects: %d held across their dialog's end, %d still answered, "
        "%d not freed by the last release\n",
        held.taken, held.stillConnected, held.leaked);
    EXPECT_GE(held.taken, kRuns * 11)
        << "grids, navigator, exit button, title bar, their children and providers";
    EXPECT_EQ(held.stillConnected, 0);
    EXPECT_EQ(held.leaked, 0);
    for (const auto& s : samples)
        std::printf(
            "run %3d: USER %lu GDI %lu handles %lu windows %d private %.1f MB "
            "working set %.1f MB%s\n",
            s.run, s.resources.userObjects, s.resources.gdiObjects, s.resources.handles,
            s.resources.threadWindows, s.resources.privateBytes / 1048576.0,
            s.resources.workingSetBytes / 1048576.0,
            s.resources.counted ? " (GDI, handles counted by probing)" : "");

    // The first runs fill caches (fonts, the engine's pages); compare from
    // the second sample on.
    const auto& from = samples.at(1).resources;
    const auto& to = samples.back().resources;
    EXPECT_EQ(to.threadWindows, 0) << "a window of the dialog outlived its run";
    EXPECT_LE(to.userObjects, from.userObjects + 5);
    EXPECT_LE(to.gdiObjects, from.gdiObjects + 5);
    EXPECT_LE(to.handles, from.handles + 10);
    EXPECT_LE(to.privateBytes, from.privateBytes + 8 * 1048576ull);
    EXPECT_LE(to.workingSetBytes, from.workingSetBytes + 2 * 1048576ull);
    EXPECT_NE(GetModuleHandleW(L"dbexpint.dll"), nullptr) << "the driver library was unloaded";
}

// Every run loads the driver library, which connects and fails: the host
// carries on, so whatever a failed run takes must be given back too.
TEST(LongRun, RepeatedFailedRunsGiveBackWhatTheyTake) {
    VELMORA_NEED_FB(velmora::test::DefaultFbMode());
    FbTestDatabase db;
    const std::string folder = velmora::test::ExecutableFolderAnsi();
    velmora::test::WriteConnectionFiles(folder, db,
                                        "Database=" + db.Database() + ".missing/none.fdb\n");
    velmora::test::WriteTextFile(folder + "Velmora.ini", "[Head]\r\nProd_id=0000001\r\n");
    host::VelmoraModule module(os::AnsiToWide(velmora::test::LocalPathOf(VELMORA_MODULE)));

    std::vector<velmora::test::ResourceSample> samples;
    for (int run = 1; run <= kFailedRuns; ++run) {
        const velmora::test::DialogRun outcome = velmora::test::RunDialogOnce(module);
        ASSERT_TRUE(outcome.outcome.failed) << "run " << run << " opened a dialog";
        ASSERT_NE(GetModuleHandleW(L"dbexpint.dll"), nullptr)
            << "run " << run << " unloaded the driver library";
        if (run % kEvery == 0) {
            samples.push_back(velmora::test::SampleResources());
            std::printf("failed run %2d: handles %lu GDI %lu windows %d\n", run,
                        samples.back().handles, samples.back().gdiObjects,
                        samples.back().threadWindows);
        }
    }
    const auto& from = samples.front();
    const auto& to = samples.back();
    EXPECT_EQ(to.threadWindows, 0);
    EXPECT_LE(to.gdiObjects, from.gdiObjects + 5);
    EXPECT_LE(to.handles, from.handles + 10);
}

}  // namespace
