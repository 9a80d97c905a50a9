// SPDX-License-Identifier: GPL-3.0-or-later
// Prints where Windows has a top-level window, found by its caption, as the
// end-to-end test needs it: the outer frame by GetWindowRect and the client
// area by GetClientRect, in screen pixels, one key=value line each; and how
// many buttons Windows' taskbar gives the window's process.
//
//     windowrect CAPTION
//
// Exits 1 when no such window is visible.
//
// The places are the screen's own pixels, as the X tools see them: a program
// that does not say it knows the screen's density gets every place and size
// scaled back to 96 dots per inch on a denser screen (as wine does from
// version 10 on, and Windows since 8.1).
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <utility>

namespace {

// The shell's rule: a visible top-level window has a taskbar button when it
// asks for one (WS_EX_APPWINDOW), or when it is owned by no window and is not
// a tool window.
BOOL CALLBACK CountTaskbarButton(HWND window, LPARAM data)
{
    auto *count = reinterpret_cast<std::pair<DWORD, int> *>(data);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process != count->first || !IsWindowVisible(window))
        return TRUE;
    const LONG_PTR exStyle = GetWindowLongPtrW(window, GWL_EXSTYLE);
    const bool owned = GetWindow(window, GW_OWNER) != nullptr;
    if ((exStyle & WS_EX_APPWINDOW) || (!owned && !(exStyle & WS_EX_TOOLWINDOW)))
        ++count->second;
    return TRUE;
}

} // namespace

int main()
{
    SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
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
    std::pair<DWORD, int> buttons{0, 0};
    GetWindowThreadProcessId(window, &buttons.first);
    EnumWindows(CountTaskbarButton, reinterpret_cast<LPARAM>(&buttons));
    std::printf("taskbar=%d\n", buttons.second);
    return 0;
}
