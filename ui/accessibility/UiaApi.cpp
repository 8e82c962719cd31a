/*
 * Looks up the functions of uiautomationcore.dll at run time and hands them out as one shared
 * table, or null when a required one is missing.
 */
#include "ui/accessibility/UiaApi.h"

namespace ui::accessibility::uia {
namespace {

template <typename Fn>
bool Find(const os::Library& library, const char* name, Fn& fn) {
    // A missing name leaves `fn` null, so the pointer itself tells whether it was found.
    fn = library.Function<Fn>(name);
    return fn != nullptr;
}

// Wine (8) exports UiaRaiseStructureChangedEvent as a stub, which ends the
// process when called.
bool StructureEventsWork() {
    return !GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version");
}

}  // namespace

std::shared_ptr<const Core> LoadCore() {
    auto core = std::make_shared<Core>();
    core->library = os::Library::Load("uiautomationcore.dll");
    const os::Library& l = core->library;
    // The chain stops at the first name not found, and the half-filled table is then dropped.
    const bool found = Find(l, "UiaReturnRawElementProvider", core->ReturnRawElementProvider) &&
                       Find(l, "UiaHostProviderFromHwnd", core->HostProviderFromHwnd) &&
                       Find(l, "UiaDisconnectProvider", core->DisconnectProvider) &&
                       Find(l, "UiaRaiseAutomationEvent", core->RaiseAutomationEvent) &&
                       Find(l, "UiaRaiseAutomationPropertyChangedEvent",
                            core->RaiseAutomationPropertyChangedEvent) &&
                       Find(l, "UiaClientsAreListening", core->ClientsAreListening);
    if (!found) return nullptr;
    // Not counted in `found`: make_shared value-initializes the table, so a skipped lookup leaves
    // this pointer null and callers must test it.
    if (StructureEventsWork())
        Find(l, "UiaRaiseStructureChangedEvent", core->RaiseStructureChangedEvent);
    return core;
}

}  // namespace ui::accessibility::uia
