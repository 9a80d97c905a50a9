// SPDX-License-Identifier: GPL-3.0-or-later
// Prints where Windows has a top-level window, found by its caption, as the
// end-to-end test needs it: the outer frame by GetWindowRect and the client
// area by GetClientRect, in screen pixels, one key=value line each.
//
//     windowrect CAPTION
//
// Exits 1 when no such window is visible.
#include <windows.h>
#include <shellapi.h>

#include <cstdio>

int main()
{
    int argc = 0;
    wchar_t **argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (argc != 2) {
        std::fputs("usage: windowrect CAPTION\n", stderr);
        return 2;
    }
    const HWND window = FindWindowW(nullptr, argv[1]);
    if (!window || !IsWindowVisible(window))
        return 1;
    RECT frame;
    RECT client;
    GetWindowRect(window, &frame);
    GetClientRect(window, &client);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    std::printf("frame=%ld %ld %ld %ld\n", frame.left, frame.top, frame.right - frame.left,
                frame.bottom - frame.top);
    std::printf("client=%ld %ld %ld %ld\n", origin.x, origin.y, client.right, client.bottom);
    return 0;
}
