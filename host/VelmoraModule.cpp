/*
 * Loads the DLL and resolves both exports in the constructor, so a constructed object has two
 * non-null pointers to call through. Those pointers, and the raised text that an outcome points
 * to, depend on the module staying loaded.
 */
#include "host/VelmoraModule.h"

#include <stdexcept>

namespace host {

VelmoraModule::VelmoraModule(const std::wstring& path) {
    module_ = LoadLibraryW(path.c_str());
    if (!module_) throw std::runtime_error("cannot load Velmora.dll");
    show_dlg_ = reinterpret_cast<VelmoraShowDlgFn>(
        reinterpret_cast<void*>(GetProcAddress(module_, "ShowDlg")));
    get_cur_id_ = reinterpret_cast<VelmoraGetCurIDFn>(
        reinterpret_cast<void*>(GetProcAddress(module_, "GetCurID")));
    if (!show_dlg_ || !get_cur_id_) {
        // A throwing constructor gets no destructor call, so the module must be released here.
        FreeLibrary(module_);
        throw std::runtime_error("Velmora.dll lacks ShowDlg or GetCurID");
    }
}

VelmoraModule::~VelmoraModule() {
    FreeLibrary(module_);
}

ShowDlgOutcome VelmoraModule::ShowDlg() const {
    VelmoraCallResult result;
    VelmoraCallShowDlg(show_dlg_, &result);
    return {result.failed != 0, result.value, result.failed ? result.message : "",
            result.raised_message, result.raised_length};
}

std::wstring ExecutableFolder() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        // A count equal to the buffer size means the path was cut: 260 characters become 520 and
        // the call is repeated.
        if (n < path.size()) {
            path.resize(n);
            break;
        }
        path.resize(path.size() * 2);
    }
    // Without a backslash, npos + 1 wraps to 0 and the result is empty.
    return path.substr(0, path.find_last_of(L'\\') + 1);
}

}  // namespace host
