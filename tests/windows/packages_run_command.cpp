// SPDX-License-Identifier: GPL-3.0-or-later
// Runs a command line as Windows runs an "Apps and features" entry's
// uninstall command: the text as it is, handed to CreateProcess whole (an
// argument such as NSIS's "_?=C:\Program Files\..." must reach the program
// unquoted, as wine's own start of a program would not leave it), and waits
// for it to end.
//
//     packages_run_command "COMMAND LINE"
//
// The exit code is the command's, or 255 when it cannot be started.
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <string>

int wmain()
{
    int count = 0;
    wchar_t **arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (arguments == nullptr || count != 2) {
        std::fputs("usage: packages_run_command \"COMMAND LINE\"\n", stderr);
        return 255;
    }
    std::wstring commandLine = arguments[1];
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
        std::fprintf(stderr, "packages_run_command: cannot start it (error %lu)\n", GetLastError());
        return 255;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD exitCode = 255;
    GetExitCodeProcess(process.hProcess, &exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<int>(exitCode);
}
