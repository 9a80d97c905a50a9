// SPDX-License-Identifier: GPL-3.0-or-later
// Starts a Windows program with extra environment variables, set inside
// Windows. wine hands a Windows program none of the QT_* variables of the
// Unix environment, so the test runner names them here instead:
//
//     envlauncher NAME=VALUE ... -- PROGRAM ARGUMENT ...
//
// The exit code is the program's.
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <string>

namespace {

// Quotes one argument so that the C runtime's parser of the started program
// gives it back unchanged.
std::wstring Quoted(const std::wstring &argument)
{
    if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring::npos)
        return argument;
    std::wstring quoted = L"\"";
    for (auto it = argument.begin();; ++it) {
        std::size_t backslashes = 0;
        while (it != argument.end() && *it == L'\\') {
            ++it;
            ++backslashes;
        }
        if (it == argument.end()) {
            quoted.append(backslashes * 2, L'\\');
            break;
        }
        if (*it == L'"')
            quoted.append(backslashes * 2 + 1, L'\\');
        else
            quoted.append(backslashes, L'\\');
        quoted.push_back(*it);
    }
    quoted.push_back(L'"');
    return quoted;
}

} // namespace

int main()
{
    int argc = 0;
    wchar_t **argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    int i = 1;
    for (; i < argc && std::wstring(argv[i]) != L"--"; ++i) {
        std::wstring assignment = argv[i];
        const auto equals = assignment.find(L'=');
        if (equals == std::wstring::npos || equals == 0) {
            std::fwprintf(stderr, L"envlauncher: not NAME=VALUE: %ls\n", argv[i]);
            return 125;
        }
        SetEnvironmentVariableW(assignment.substr(0, equals).c_str(),
                                assignment.substr(equals + 1).c_str());
    }
    if (i + 1 >= argc) {
        std::fputws(L"usage: envlauncher NAME=VALUE ... -- PROGRAM ARGUMENT ...\n", stderr);
        return 125;
    }
    std::wstring commandLine;
    for (int j = i + 1; j < argc; ++j)
        commandLine += (j > i + 1 ? L" " : L"") + Quoted(argv[j]);

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(argv[i + 1], commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                        nullptr, &startup, &process)) {
        std::fwprintf(stderr, L"envlauncher: cannot start %ls (error %lu)\n", argv[i + 1],
                      GetLastError());
        return 126;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD exitCode = 1;
    GetExitCodeProcess(process.hProcess, &exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<int>(exitCode);
}
