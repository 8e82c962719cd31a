#include "tests/accessibility/UiaClient.h"

#include <servprov.h>

#include <mutex>
#include <stdexcept>
#include <thread>

#include "tests/accessibility/Apartment.h"
#include "tests/support/win32/ChildProcess.h"
#include "tests/support/win32/MessagePump.h"

namespace velmora::test {
namespace {

using namespace ui::accessibility;

// The client side of uiautomationcore.dll, declared here (MinGW's
// <uiautomationcoreapi.h> does not compile as C++).
using HUIANODE = struct UiaNodeHandle*;
struct UiaCondition {
    int type;  // 0: true (every element)
};
struct UiaCacheRequest {
    UiaCondition* view;
    int scope;  // 1: the element itself
    PROPERTYID* properties;
    int property_count;
    PATTERNID* patterns;
    int pattern_count;
    int mode;  // 1: full elements
};

struct UiaEventArgs {
    int type;  // 0: an automation event, 1: a property change
    EVENTID id;
};
struct UiaPropertyChangedEventArgs {
    int type;
    EVENTID id;
    PROPERTYID property;
    VARIANT before;
    VARIANT now;
};
using HUIAEVENT = struct UiaEventHandle*;
using UiaEventCallback = void(WINAPI*)(UiaEventArgs*, SAFEARRAY*, BSTR);

struct Client {
    HRESULT(WINAPI* NodeFromHandle)(HWND, HUIANODE*);
    HRESULT(WINAPI* GetPropertyValue)(HUIANODE, PROPERTYID, VARIANT*);
    HRESULT(WINAPI* Navigate)
    (HUIANODE, NavigateDirection, UiaCondition*, UiaCacheRequest*, SAFEARRAY**, BSTR*);
    BOOL(WINAPI* NodeFromVariant)(VARIANT*, HUIANODE*);
    BOOL(WINAPI* NodeRelease)(HUIANODE);
    HRESULT(WINAPI* AddEvent)
    (HUIANODE, EVENTID, UiaEventCallback, int, PROPERTYID*, int, UiaCacheRequest*, HUIAEVENT*);
    HRESULT(WINAPI* RemoveEvent)(HUIAEVENT);
};

template <typename Fn>
void Find(HMODULE module, const char* name, Fn& fn) {
    fn = reinterpret_cast<Fn>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
    if (!fn) throw std::runtime_error(std::string("uiautomationcore.dll has no ") + name);
}

const Client& TheClient() {
    static const Client client = [] {
        HMODULE core = LoadLibraryW(L"uiautomationcore.dll");
        Client c{};
        Find(core, "UiaNodeFromHandle", c.NodeFromHandle);
        Find(core, "UiaGetPropertyValue", c.GetPropertyValue);
        Find(core, "UiaNavigate", c.Navigate);
        Find(core, "UiaHUiaNodeFromVariant", c.NodeFromVariant);
        Find(core, "UiaNodeRelease", c.NodeRelease);
        Find(core, "UiaAddEvent", c.AddEvent);
        Find(core, "UiaRemoveEvent", c.RemoveEvent);
        return c;
    }();
    return client;
}

std::wstring TypeText(CONTROLTYPEID type) {
    static constexpr struct {
        CONTROLTYPEID type;
        const wchar_t* text;
    } kTypes[] = {{uia::kButton, L"button"},
                  {uia::kEdit, L"edit"},
                  {uia::kText, L"text"},
                  {uia::kToolBar, L"toolbar"},
                  {uia::kDataGrid, L"datagrid"},
                  {uia::kDataItem, L"dataitem"},
                  {uia::kWindow, L"window"},
                  {uia::kPane, L"pane"},
                  {uia::kTitleBar, L"titlebar"},
                  {uia::kHeader, L"header"},
                  {uia::kHeaderItem, L"headeritem"}};
    for (const auto& t : kTypes)
        if (t.type == type) return t.text;
    return L"type" + std::to_wstring(type);
}

std::wstring VariantText(VARIANT& v) {
    std::wstring text = v.vt == VT_BSTR && v.bstrVal ? v.bstrVal : L"";
    VariantClear(&v);
    return text;
}

std::wstring NodeLine(HUIANODE node) {
    VARIANT type, name;
    VariantInit(&type);
    VariantInit(&name);
    TheClient().GetPropertyValue(node, UIA_ControlTypePropertyId, &type);
    TheClient().GetPropertyValue(node, UIA_NamePropertyId, &name);
    const CONTROLTYPEID id = type.vt == VT_I4 ? type.lVal : -1;
    return UiaLine(id, VariantText(name));
}

// The node `direction` leads to from `node`, or null.
HUIANODE Step(HUIANODE node, NavigateDirection direction) {
    UiaCondition every{0};
    UiaCacheRequest request{&every, 1, nullptr, 0, nullptr, 0, 1};
    SAFEARRAY* data = nullptr;
    BSTR structure = nullptr;
    HUIANODE to = nullptr;
    if (SUCCEEDED(TheClient().Navigate(node, direction, &every, &request, &data, &structure)) &&
        data) {
        LONG at[2] = {0, 0};
        VARIANT v;
        VariantInit(&v);
        if (SUCCEEDED(SafeArrayGetElement(data, at, &v))) {
            TheClient().NodeFromVariant(&v, &to);
            VariantClear(&v);
        }
        SafeArrayDestroy(data);
    }
    SysFreeString(structure);
    return to;
}

void Walk(HUIANODE node, int depth, const std::wstring& indent, std::vector<std::wstring>& lines) {
    lines.push_back(indent + NodeLine(node));
    if (depth == 0) return;
    for (HUIANODE child = Step(node, NavigateDirection_FirstChild); child;) {
        Walk(child, depth - 1, indent + L"  ", lines);
        HUIANODE next = Step(child, NavigateDirection_NextSibling);
        TheClient().NodeRelease(child);
        child = next;
    }
}

// Dispatches this thread's messages until `event` is signalled.
void DispatchUntilSignalled(HANDLE event) {
    for (bool done = false; !done;) {
        done = MsgWaitForMultipleObjects(1, &event, FALSE, INFINITE, QS_ALLINPUT) == WAIT_OBJECT_0;
        DispatchPending();
    }
}

}  // namespace

struct UiaEventWatch::State {
    std::mutex lock;
    std::vector<std::wstring> seen;
    KernelHandle stop{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
    KernelHandle started{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
    bool subscribed = false;
    std::thread thread;
};

namespace {

// The client's callbacks carry no context: the watch of this process.
UiaEventWatch::State* tWatching = nullptr;

void WINAPI Heard(UiaEventArgs* args, SAFEARRAY*, BSTR) {
    UiaEventWatch::State* state = tWatching;
    if (!state || !args) return;
    std::wstring line = L"focus";
    if (args->type == 1)
        line = L"property " +
               std::to_wstring(reinterpret_cast<UiaPropertyChangedEventArgs*>(args)->property);
    else if (args->id != uia::kFocusChanged)
        line = L"event " + std::to_wstring(args->id);
    std::lock_guard<std::mutex> lock(state->lock);
    state->seen.push_back(line);
}

}  // namespace

UiaEventWatch::UiaEventWatch() : state_(std::make_unique<State>()) {}

UiaEventWatch::~UiaEventWatch() {
    Stop();
}

bool UiaEventWatch::Start(HWND window) {
    tWatching = state_.get();
    State& state = *state_;
    state.thread = std::thread([&state, window] {
        const Apartment com(COINIT_MULTITHREADED);
        HUIANODE node = nullptr;
        HUIAEVENT events[2] = {};
        UiaCondition every{0};
        UiaCacheRequest request{&every, 1, nullptr, 0, nullptr, 0, 1};
        PROPERTYID properties[] = {UIA_ValueValuePropertyId, UIA_NamePropertyId};
        if (SUCCEEDED(TheClient().NodeFromHandle(window, &node)) && node) {
            state.subscribed = SUCCEEDED(TheClient().AddEvent(node, uia::kFocusChanged, Heard, 7,
                                                              nullptr, 0, &request, &events[0])) &&
                               SUCCEEDED(TheClient().AddEvent(node, 20004, Heard, 7, properties, 2,
                                                              &request, &events[1]));
        }
        SetEvent(state.started.Get());
        WaitForSingleObject(state.stop.Get(), INFINITE);
        for (HUIAEVENT e : events)
            if (e) TheClient().RemoveEvent(e);
        if (node) TheClient().NodeRelease(node);
    });
    // The subscription sends WM_GETOBJECT to the window: its thread pumps.
    DispatchUntilSignalled(state.started.Get());
    return state.subscribed;
}

void UiaEventWatch::Stop() {
    if (!state_->thread.joinable()) return;
    SetEvent(state_->stop.Get());
    state_->thread.join();
    tWatching = nullptr;
}

std::vector<std::wstring> UiaEventWatch::Seen() const {
    std::lock_guard<std::mutex> lock(state_->lock);
    return state_->seen;
}

std::wstring UiaLine(CONTROLTYPEID type, const std::wstring& name) {
    return TypeText(type) + L" " + name;
}

void OnClientThread(const std::function<void()>& read) {
    const KernelHandle finished(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    std::thread client([&] {
        {
            const Apartment com(COINIT_MULTITHREADED);
            read();
        }
        SetEvent(finished.Get());
    });
    DispatchUntilSignalled(finished.Get());
    client.join();
}

std::vector<std::wstring> UiaTree(HWND window, int depth) {
    HUIANODE node = nullptr;
    if (FAILED(TheClient().NodeFromHandle(window, &node)) || !node) return {L"<no node>"};
    std::vector<std::wstring> lines;
    Walk(node, depth, L"", lines);
    TheClient().NodeRelease(node);
    return lines;
}

VARIANT UiaWindowProperty(HWND window, PROPERTYID property) {
    VARIANT value;
    VariantInit(&value);
    HUIANODE node = nullptr;
    if (SUCCEEDED(TheClient().NodeFromHandle(window, &node)) && node) {
        TheClient().GetPropertyValue(node, property, &value);
        TheClient().NodeRelease(node);
    }
    return value;
}

IRawElementProviderSimple* ProviderOf(HWND window, LONG object_id, long child) {
    IAccessible* object = nullptr;
    if (FAILED(AccessibleObjectFromWindow(window, DWORD(object_id), __uuidof(IAccessible),
                                          reinterpret_cast<void**>(&object))))
        return nullptr;
    if (child != CHILDID_SELF) {
        VARIANT id;
        VariantInit(&id);
        id.vt = VT_I4;
        id.lVal = child;
        IDispatch* dispatch = nullptr;
        object->get_accChild(id, &dispatch);
        object->Release();
        object = nullptr;
        if (!dispatch) return nullptr;
        dispatch->QueryInterface(__uuidof(IAccessible), reinterpret_cast<void**>(&object));
        dispatch->Release();
        if (!object) return nullptr;
    }
    IServiceProvider* services = nullptr;
    IRawElementProviderSimple* element = nullptr;
    if (SUCCEEDED(object->QueryInterface(__uuidof(IServiceProvider),
                                         reinterpret_cast<void**>(&services)))) {
        services->QueryService(__uuidof(IRawElementProviderSimple),
                               __uuidof(IRawElementProviderSimple),
                               reinterpret_cast<void**>(&element));
        services->Release();
    }
    object->Release();
    return element;
}

std::wstring TextProperty(IRawElementProviderSimple* element, PROPERTYID property) {
    VARIANT v;
    VariantInit(&v);
    if (element) element->GetPropertyValue(property, &v);
    return VariantText(v);
}

int IntProperty(IRawElementProviderSimple* element, PROPERTYID property) {
    VARIANT v;
    VariantInit(&v);
    if (element) element->GetPropertyValue(property, &v);
    const int value = v.vt == VT_I4 ? int(v.lVal) : v.vt == VT_BOOL ? (v.boolVal ? 1 : 0) : -1;
    VariantClear(&v);
    return value;
}

}  // namespace velmora::test
