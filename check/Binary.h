// What the check reads of the program files it meets: a PE file's machine
// (its architecture), its version resource, and where a library of a given
// name lies on the loader's search path. Win32.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace check {

// "64-bit (x86-64)", "32-bit (x86)" or the machine's number.
std::string MachineName(WORD machine);
// The machine this program (and a host it checks for) runs as.
WORD OwnMachine();
// The machine in the file's headers; nullopt when it is not a PE file.
std::optional<WORD> FileMachine(const std::string& path);
// The machine of a loaded module, from its headers in memory (under Wine
// also for a library that is not a PE file on disk).
WORD ModuleMachine(HMODULE module);
// The full path the loader took for a loaded module.
std::string ModulePath(HMODULE module);
// The version resource's FileVersion text; empty when there is none.
std::string FileVersion(const std::string& path);
// Where the loader would first find `name`: an absolute path as it is,
// else the host's folder, this program's, the system folders and PATH, in
// that order; nullopt when none has it.
std::optional<std::string> FindLibrary(const std::string& name, const std::string& host_folder);
// The system's text of a Win32 error code, without its line end.
std::string SystemMessage(DWORD code);

}  // namespace check
