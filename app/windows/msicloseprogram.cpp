// SPDX-License-Identifier: GPL-3.0-or-later
// The MSI package's custom action that closes the running program before
// Windows Installer checks which of its files are in use: an install, an
// upgrade or a removal while the program runs would otherwise replace its
// .exe only at the next start of Windows and end with 3010 (restart needed),
// which a silent deployment (/qn /norestart) takes for done.
//
// The program is closed as its own close does (WM_CLOSE to its window, found
// by its caption, which is the product's name), after asking when the
// package runs with a user interface; where it does not end, the action says
// so in Russian (in the log with /qn) and fails, and the installation ends
// with 1603 before it has changed anything. Run immediately, in the user's
// session, where the program's window is.
#include <windows.h>
#include <msi.h>
#include <msiquery.h>

#include <string>
#include <vector>

namespace {

// What the program is given to end after its close: it ends at once.
constexpr DWORD kCloseWaitMs = 10000;

std::wstring Property(MSIHANDLE install, const wchar_t *name)
{
    wchar_t empty[1] = L"";
    DWORD length = 0;
    if (MsiGetPropertyW(install, name, empty, &length) != ERROR_MORE_DATA)
        return {};
    std::wstring value(length, L'\0');
    ++length;
    if (MsiGetPropertyW(install, name, value.data(), &length) != ERROR_SUCCESS)
        return {};
    value.resize(length);
    return value;
}

// Shows TEXT as the installation's message of KIND (a question or an error),
// or writes it into the log when the package runs without a user interface;
// the button pressed, or 0 without one.
int Tell(MSIHANDLE install, INSTALLMESSAGE kind, const std::wstring &text)
{
    MSIHANDLE record = MsiCreateRecord(1);
    // The record's template: "[" and "]" would be read as properties.
    std::wstring escaped;
    for (wchar_t c : text)
        escaped += (c == L'[' || c == L']') ? std::wstring(L"[\\") + c + L"]" : std::wstring(1, c);
    MsiRecordSetStringW(record, 0, escaped.c_str());
    const int answer = MsiProcessMessage(install, kind, record);
    MsiCloseHandle(record);
    return answer;
}

struct Search {
    const std::wstring *caption;
    std::vector<HWND> windows;
};

BOOL CALLBACK CollectWindow(HWND window, LPARAM context)
{
    auto *search = reinterpret_cast<Search *>(context);
    wchar_t text[256];
    const int length = GetWindowTextW(window, text, 256);
    if (std::wstring(text, length) == *search->caption)
        search->windows.push_back(window);
    return TRUE;
}

std::vector<HWND> ProgramWindows(const std::wstring &caption)
{
    Search search{&caption, {}};
    EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&search));
    return search.windows;
}

// Closes every window and waits for their processes to end; whether they
// all did.
bool CloseAndWait(const std::vector<HWND> &windows)
{
    std::vector<HANDLE> processes;
    for (HWND window : windows) {
        DWORD id = 0;
        GetWindowThreadProcessId(window, &id);
        if (HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, id))
            processes.push_back(process);
        DWORD_PTR ignored = 0;
        SendMessageTimeoutW(window, WM_CLOSE, 0, 0, SMTO_ABORTIFHUNG, 1000, &ignored);
    }
    bool ended = true;
    const DWORD start = GetTickCount();
    for (HANDLE process : processes) {
        const DWORD spent = GetTickCount() - start;
        const DWORD left = spent < kCloseWaitMs ? kCloseWaitMs - spent : 0;
        if (WaitForSingleObject(process, left) != WAIT_OBJECT_0)
            ended = false;
        CloseHandle(process);
    }
    return ended;
}

} // namespace

extern "C" __declspec(dllexport) UINT __stdcall CloseProgram(MSIHANDLE install)
{
    const std::wstring caption = Property(install, L"ProductName");
    const std::vector<HWND> windows = ProgramWindows(caption);
    if (caption.empty() || windows.empty())
        return ERROR_SUCCESS;
    const bool removal = Property(install, L"REMOVE") == L"ALL";
    const std::wstring who = removal ? L"удаление" : L"установка";
    const std::wstring stopped = removal ? L"Удаление прервано." : L"Установка прервана.";
    const int answer = Tell(install,
                            INSTALLMESSAGE(INSTALLMESSAGE_USER | MB_OKCANCEL | MB_ICONEXCLAMATION),
                            L"Программа «" + caption + L"» сейчас открыта. Чтобы продолжить, " + who +
                                L" закроет её.");
    if (answer == IDCANCEL)
        return ERROR_INSTALL_USEREXIT;
    if (CloseAndWait(windows) && ProgramWindows(caption).empty())
        return ERROR_SUCCESS;
    Tell(install, INSTALLMESSAGE(INSTALLMESSAGE_ERROR | MB_OK | MB_ICONSTOP),
         L"Программа «" + caption + L"» не закрылась. " + stopped +
             L" Закройте программу и повторите попытку.");
    return ERROR_INSTALL_FAILURE;
}
