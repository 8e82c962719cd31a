// The dialog's accessibility objects seen from other threads of the host's
// process: a host whose thread is in the multithreaded apartment, with a
// screen reader's client on a thread of its own, reads what the dialog's
// thread sees (every call is carried out there); and an object a client
// still holds when the host unloads the module can still be released.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "tests/accessibility/Apartment.h"
#include "tests/accessibility/DialogAccessibility.h"

namespace velmora::test {
namespace {

// A client on a thread of its own, in the apartment given: reads the line
// grid's table and the focused node while the dialog's thread runs on.
class ClientThread {
public:
    ClientThread(HWND grid, DWORD apartment)
        : thread_([this, grid, apartment] {
              Apartment com(apartment);
              AccessibleRef table = AccessibleRef::FromWindow(grid);
              first_row_ = DescribeWithChildren(table.Child(1));
              VARIANT focus;
              VariantInit(&focus);
              if (table) focus_result_ = table.Get()->get_accFocus(&focus);
              if (focus.vt == VT_DISPATCH) {
                  IAccessible* row = nullptr;
                  focus.pdispVal->QueryInterface(__uuidof(IAccessible),
                                                 reinterpret_cast<void**>(&row));
                  VariantClear(&focus);
                  focused_ = Describe(AccessibleRef(row), CHILDID_SELF);
              }
              done_ = true;
          }) {}
    ~ClientThread() { thread_.join(); }
    ClientThread(const ClientThread&) = delete;
    ClientThread& operator=(const ClientThread&) = delete;

    bool Done() const { return done_; }

    std::vector<std::wstring> first_row_;
    HRESULT focus_result_ = E_FAIL;
    std::wstring focused_;

private:
    std::atomic<bool> done_{false};
    std::thread thread_;
};

struct ThreadCase {
    const char* name;
    DWORD host;    // the apartment of the thread that calls ShowDlg
    DWORD client;  // the client thread's
};

void PrintTo(const ThreadCase& c, std::ostream* out) {
    *out << c.name;
}

class AccessibilityThreads : public DialogAccessibility,
                             public testing::WithParamInterface<ThreadCase> {};

// The focus is the dialog thread's: read on any other thread, the current
// cell would not be focused and no node would have the focus.
TEST_P(AccessibilityThreads, AClientOnAnotherThreadReadsWhatTheDialogsThreadSees) {
    Apartment host(GetParam().host);
    ASSERT_TRUE(host);
    std::unique_ptr<ClientThread> client;
    auto outcome =
        Run({WaitForDialog(), WaitFor([] { return FocusInLineGrid(Dialog()); }),
             Do([&] { client = std::make_unique<ClientThread>(LineGrid(), GetParam().client); }),
             WaitFor([&] { return client->Done(); }), ClickExitButton()});
    EXPECT_FALSE(outcome.failed) << outcome.message;
    ASSERT_TRUE(client);
    EXPECT_EQ(client->first_row_,
              (std::vector<std::wstring>{L"row 01 a [selected focused focusable]",
                                         L"cell 序=01 [selected focused focusable] ",
                                         L"cell 內容=a [focusable] "}));
    EXPECT_EQ(client->focus_result_, S_OK);
    EXPECT_EQ(client->focused_, L"cell 序=01 [selected focused focusable]");
}

INSTANTIATE_TEST_SUITE_P(
    Apartments, AccessibilityThreads,
    testing::Values(ThreadCase{"MtaHostMtaClient", COINIT_MULTITHREADED, COINIT_MULTITHREADED},
                    ThreadCase{"MtaHostStaClient", COINIT_MULTITHREADED, COINIT_APARTMENTTHREADED},
                    ThreadCase{"StaHostMtaClient", COINIT_APARTMENTTHREADED, COINIT_MULTITHREADED}),
    [](const auto& info) { return std::string(info.param.name); });

// An in-process client (a screen reader's hook in the host) keeps an object
// past ShowDlg, and the host then frees the module: the module stays, and
// the object still answers (disconnected) and is freed by its last release.
TEST_F(AccessibilityThreads, AnObjectHeldWhenTheHostUnloadsTheModuleIsStillReleased) {
    IAccessible* kept = nullptr;
    auto outcome =
        Run({WaitForDialog(), Do([&] {
                 AccessibleObjectFromWindow(LineGrid(), DWORD(OBJID_CLIENT), __uuidof(IAccessible),
                                            reinterpret_cast<void**>(&kept));
             }),
             ClickExitButton()});
    EXPECT_FALSE(outcome.failed) << outcome.message;
    ASSERT_TRUE(kept);
    velmora.reset();
    // Unloaded, the object's code is gone and a release would crash the host.
    ASSERT_TRUE(GetModuleHandleW(L"Velmora.dll"))
        << "the module was unloaded while a client held one of its objects";
    AccessibleRef object(kept);
    EXPECT_EQ(object.NameResult(), CO_E_OBJNOTCONNECTED);
    EXPECT_EQ(object.Release(), 0u);
}

}  // namespace
}  // namespace velmora::test
