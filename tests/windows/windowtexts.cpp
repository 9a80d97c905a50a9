// SPDX-License-Identifier: GPL-3.0-or-later
// Reads the visible top-level windows and their controls as a user reads them
// off the screen, and presses a button as a click on it would.
//
//     windowtexts              one "window=CAPTION" line per window, then one
//                              "button=ID TEXT" or "text=TEXT" line per visible
//                              control with a text, in UTF-8, topmost first,
//                              and a "clipped=TEXT" line after a label whose
//                              text, wrapped as the label wraps it in its
//                              font, needs more room than the label has
//     windowtexts --press ID   presses the button of dialog id ID in the topmost
//                              window that has one (IDOK 1, IDCANCEL 2, IDYES 6,
//                              IDNO 7); exits 1 when there is none
//
// Accelerator marks (&) are left out of the texts, line breaks shown as "|".
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

std::string Utf8(const std::wstring &text)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string result(size > 0 ? size - 1 : 0, '\0');
    if (size > 1)
        WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, result.data(), size, nullptr, nullptr);
    return result;
}

std::string TextOf(HWND window)
{
    wchar_t buffer[4096];
    GetWindowTextW(window, buffer, static_cast<int>(std::size(buffer)));
    std::wstring text;
    for (const wchar_t *c = buffer; *c; ++c) {
        if (*c == L'&')
            continue;
        text += *c == L'\r' ? L'|' : *c == L'\n' ? L'|' : *c;
    }
    return Utf8(text);
}

bool IsButton(HWND control)
{
    wchar_t name[32];
    GetClassNameW(control, name, static_cast<int>(std::size(name)));
    return _wcsicmp(name, L"Button") == 0;
}

bool IsTextLabel(HWND control)
{
    wchar_t name[32];
    GetClassNameW(control, name, static_cast<int>(std::size(name)));
    const LONG type = GetWindowLongW(control, GWL_STYLE) & SS_TYPEMASK;
    return _wcsicmp(name, L"Static") == 0 &&
           (type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT);
}

// The label's own text (with its & marks, as it draws them) measured as a
// static control draws it: wrapped at words to its client width.
bool IsClipped(HWND label)
{
    wchar_t text[4096];
    const int length = GetWindowTextW(label, text, static_cast<int>(std::size(text)));
    RECT room;
    GetClientRect(label, &room);
    RECT needed = room;
    const HDC dc = GetDC(label);
    const auto font = reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0));
    const HGDIOBJ before = SelectObject(dc, font ? font : GetStockObject(SYSTEM_FONT));
    DrawTextW(dc, text, length, &needed, DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS);
    SelectObject(dc, before);
    ReleaseDC(label, dc);
    return needed.bottom > room.bottom || needed.right > room.right;
}

BOOL CALLBACK PrintControl(HWND control, LPARAM)
{
    if (!IsWindowVisible(control))
        return TRUE;
    const std::string text = TextOf(control);
    if (IsButton(control))
        std::printf("button=%d %s\n", GetDlgCtrlID(control), text.c_str());
    else if (!text.empty()) {
        std::printf("text=%s\n", text.c_str());
        if (IsTextLabel(control) && IsClipped(control))
            std::printf("clipped=%s\n", text.c_str());
    }
    return TRUE;
}

BOOL CALLBACK PrintWindow(HWND window, LPARAM)
{
    if (IsWindowVisible(window)) {
        std::printf("window=%s\n", TextOf(window).c_str());
        EnumChildWindows(window, PrintControl, 0);
    }
    return TRUE;
}

struct Press {
    int id;
    bool done;
};

BOOL CALLBACK PressIn(HWND window, LPARAM data)
{
    auto *press = reinterpret_cast<Press *>(data);
    if (!IsWindowVisible(window))
        return TRUE;
    const HWND button = GetDlgItem(window, press->id);
    if (!button || !IsButton(button) || !IsWindowVisible(button) || !IsWindowEnabled(button))
        return TRUE;
    // What a click on the button sends its dialog.
    PostMessageW(window, WM_COMMAND, MAKEWPARAM(press->id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
    press->done = true;
    return FALSE;
}

} // namespace

int main()
{
    // Windows, and wine since 9, give a program that is not aware of the
    // screen's density other programs' sizes scaled back to 96 dpi, while a
    // label's font is measured at its own: every label would seem clipped.
    SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
    int argc = 0;
    wchar_t **argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (argc == 1) {
        EnumWindows(PrintWindow, 0);
        return 0;
    }
    if (argc == 3 && std::wcscmp(argv[1], L"--press") == 0) {
        Press press{_wtoi(argv[2]), false};
        EnumWindows(PressIn, reinterpret_cast<LPARAM>(&press));
        return press.done ? 0 : 1;
    }
    std::fputs("usage: windowtexts [--press ID]\n", stderr);
    return 2;
}
