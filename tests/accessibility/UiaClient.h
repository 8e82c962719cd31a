// What a UI Automation client reads of a window, through the system's
// client functions (uiautomationcore.dll), from a thread other than the
// window's (on the window's own thread a node is never made); and a node's
// provider as the dialog hands it out, reached through Active
// Accessibility in this process, for the patterns the client cannot read.
#pragma once

#include <oleacc.h>
#include <uiautomationcore.h>
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/accessibility/UiaApi.h"

namespace velmora::test {

// One element as a client reads it, "control-type name" (for comparing and
// printing): "button 下一筆", "datagrid 本表頭的明細".
std::wstring UiaLine(CONTROLTYPEID type, const std::wstring& name);

// Runs `read` on a thread of its own (in a multithreaded apartment) and
// waits for it while this thread's messages are dispatched.
void OnClientThread(const std::function<void()>& read);

// Through the client: the element of `window`, and below it the first
// `depth` levels of first children and their siblings, one line each,
// indented by two spaces a level. "<no node>" when the window has none.
std::vector<std::wstring> UiaTree(HWND window, int depth);
// Through the client: a property of the window's element.
VARIANT UiaWindowProperty(HWND window, PROPERTYID property);

// What a client subscribed to a window's focus and property (value, name)
// changes hears, one line each ("focus", "property 30045"), on a thread of
// its own from Start until Stop.
class UiaEventWatch {
public:
    UiaEventWatch();
    ~UiaEventWatch();
    UiaEventWatch(const UiaEventWatch&) = delete;
    UiaEventWatch& operator=(const UiaEventWatch&) = delete;

    // False when the client could not subscribe.
    bool Start(HWND window);
    void Stop();
    std::vector<std::wstring> Seen() const;

    struct State;

private:
    std::unique_ptr<State> state_;
};

// The provider of the node of `window`'s accessible object `child` (or of
// the object itself), with one reference; null when there is none.
IRawElementProviderSimple* ProviderOf(HWND window, LONG object_id, long child = CHILDID_SELF);
// A pattern's interface of a provider, with one reference; null when none.
template <typename Pattern>
Pattern* PatternOf(IRawElementProviderSimple* element, PATTERNID id) {
    IUnknown* unknown = nullptr;
    if (!element || element->GetPatternProvider(id, &unknown) != S_OK || !unknown) return nullptr;
    Pattern* pattern = nullptr;
    unknown->QueryInterface(__uuidof(Pattern), reinterpret_cast<void**>(&pattern));
    unknown->Release();
    return pattern;
}
// A provider's property as text ("" when empty), as an int (-1), as a flag.
std::wstring TextProperty(IRawElementProviderSimple* element, PROPERTYID property);
int IntProperty(IRawElementProviderSimple* element, PROPERTYID property);

}  // namespace velmora::test
