// SPDX-License-Identifier: GPL-3.0-or-later
// Holds a file open as another program may hold one of the installed files
// (an editor showing the licence, say): for reading, sharing reading and
// writing but not its removal, so that Windows neither deletes nor renames
// it until the holder ends. Says "held" on its standard output once it holds
// the file, then runs until its process is ended from outside.
//
//     packages_holdfile PATH
#include <windows.h>
#include <shellapi.h>

#include <cstdio>

int wmain()
{
    int count = 0;
    wchar_t **arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (arguments == nullptr || count != 2) {
        std::fputs("usage: packages_holdfile PATH\n", stderr);
        return 2;
    }
    HANDLE file = CreateFileW(arguments[1], GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        std::fprintf(stderr, "packages_holdfile: cannot open it (error %lu)\n", GetLastError());
        return 1;
    }
    std::puts("held");
    std::fflush(stdout);
    Sleep(INFINITE);
    return 0;
}
