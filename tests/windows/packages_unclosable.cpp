// SPDX-License-Identifier: GPL-3.0-or-later
// Stands in for the program when it does not close: a window with the
// program's caption that ignores WM_CLOSE, as a program busy or hung would,
// and runs until its process is ended from outside. The packages' tests put
// it in the place of the installed Priznak5.exe, so that it holds that file
// as the program does.
//
//     packages_unclosable CAPTION
#include <windows.h>
#include <shellapi.h>

namespace {

LRESULT CALLBACK IgnoreClose(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CLOSE)
        return 0;
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int)
{
    int count = 0;
    wchar_t **arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (arguments == nullptr || count != 2)
        return 2;
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = IgnoreClose;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = L"Unclosable";
    RegisterClassW(&windowClass);
    HWND window = CreateWindowExW(0, windowClass.lpszClassName, arguments[1], WS_OVERLAPPEDWINDOW,
                                  100, 100, 300, 200, nullptr, nullptr, instance, nullptr);
    if (window == nullptr)
        return 2;
    ShowWindow(window, SW_SHOW);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
