// Velmora.dll as a host sees it: loaded from a folder, its two exports
// resolved, ShowDlg called through the exception guard. Shared by the demo
// host and the tests that drive the dialog.
#pragma once

#include <windows.h>

#include <string>

#include "host/ShowDlgGuard.h"

namespace host {

struct ShowDlgOutcome {
    bool failed = false;
    int32_t value = 0;
    std::string message;  // the failure's text (ANSI) when failed
    // Where the module keeps that text, as it raised it.
    const char* raisedMessage = nullptr;
    size_t raisedLength = 0;
};

class VelmoraModule {
public:
    // Loads `path` (a full path: the host decides which file it trusts).
    // Throws std::runtime_error when the file or an export is missing.
    explicit VelmoraModule(const std::wstring& path);
    ~VelmoraModule();
    VelmoraModule(const VelmoraModule&) = delete;
    VelmoraModule& operator=(const VelmoraModule&) = delete;

    ShowDlgOutcome ShowDlg() const;
    // The text GetCurID points to, copied.
    std::string CurID() const { return get_cur_id_(); }
    const char* CurIDAddress() const { return get_cur_id_(); }

private:
    HMODULE module_ = nullptr;
    VelmoraShowDlgFn show_dlg_ = nullptr;
    VelmoraGetCurIDFn get_cur_id_ = nullptr;
};

// The folder of the running executable, with its trailing backslash.
std::wstring ExecutableFolder();

}  // namespace host
