// VelmoraCheck.exe [HOST_FOLDER]: checks the installation in the host
// executable's folder (default: the current folder) by taking the steps of
// the dialog's creation with the module's own code, and prints one line a
// step. Exit status: 0 when the dialog would open and every step is ok, 1
// when it would open but a step failed, 2 when it would not open.
#include <windows.h>

#include <cstdio>
#include <exception>
#include <string>

#include "check/InstallationCheck.h"
#include "check/Report.h"

int main(int argc, char** argv) {
    std::string folder;
    if (argc > 1) {
        folder = argv[1];
    } else {
        char current[MAX_PATH * 4];
        folder.assign(current, GetCurrentDirectoryA(sizeof current, current));
    }
    while (folder.size() > 3 && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
    // The libraries are looked for as a host in that folder looks for them.
    SetDllDirectoryA(folder.c_str());

    check::Report report(stdout);
    try {
        check::InstallationCheck(folder, report).Run();
    } catch (const std::exception& e) {
        report.Fail("check", e.what(), "report this failure of the check");
    }
    const int status = report.Finish();
    std::fflush(stdout);
    return status;
}
