// SPDX-License-Identifier: GPL-3.0-or-later
// Reads the UI Automation elements below a top-level window, found by its
// caption, as a Windows screen reader walks them from another process:
// through the IUIAutomation client (CUIAutomation), in the tree's order.
// Prints one line per element, in UTF-8, indented two spaces per level
// below the window's children:
//
//     uiatree CAPTION
//
//     50020 Выбираем щелчком ...    the UIA_*ControlTypeId number, the name
//     50000 77
//     50026 задание
//       50000 повторить
//
// Exits 1 when no such window is visible, 3 when UI Automation gives no
// element or no children for it.
//
// wine 10 walks the tree and reads names and control types from another
// process; the patterns (Invoke) and the pattern and toggle properties answer
// E_NOTIMPL there, and it has no IUIAutomation5, whose notification handler
// a screen reader registers, so those are read in the program's own process
// (uianotification_test.cpp).
#include <windows.h>
#include <ole2.h>
#include <shellapi.h>
#include <uiautomation.h>

#include <cstdio>
#include <string>

namespace {

const CLSID CuiAutomation = {0xff48dba4, 0x60ef, 0x4201, {0xaa, 0x87, 0x54, 0x10, 0x3e, 0xef, 0x59, 0x4e}};

std::string Utf8(BSTR text)
{
    const int length = int(SysStringLen(text));
    std::string out(WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, length, out.data(), int(out.size()), nullptr, nullptr);
    return out;
}

void PrintElement(IUIAutomationElement *element, int depth)
{
    CONTROLTYPEID type = 0;
    BSTR name = nullptr;
    element->get_CurrentControlType(&type);
    element->get_CurrentName(&name);
    std::printf("%*s%d %s\n", depth * 2, "", int(type), name ? Utf8(name).c_str() : "");
    SysFreeString(name);
}

// Prints the children of ELEMENT and theirs; how many children it has.
int PrintChildren(IUIAutomation *automation, IUIAutomationElement *element, int depth)
{
    IUIAutomationCondition *every = nullptr;
    automation->CreateTrueCondition(&every);
    IUIAutomationElementArray *children = nullptr;
    element->FindAll(TreeScope_Children, every, &children);
    every->Release();
    int count = 0;
    if (children == nullptr)
        return 0;
    children->get_Length(&count);
    for (int i = 0; i < count; ++i) {
        IUIAutomationElement *child = nullptr;
        if (FAILED(children->GetElement(i, &child)) || child == nullptr)
            continue;
        PrintElement(child, depth);
        PrintChildren(automation, child, depth + 1);
        child->Release();
    }
    children->Release();
    return count;
}

} // namespace

int wmain()
{
    int count = 0;
    wchar_t **arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (arguments == nullptr || count != 2) {
        std::fputs("usage: uiatree CAPTION\n", stderr);
        return 2;
    }
    HWND window = FindWindowW(nullptr, arguments[1]);
    if (window == nullptr || !IsWindowVisible(window))
        return 1;
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    IUIAutomation *automation = nullptr;
    if (FAILED(CoCreateInstance(CuiAutomation, nullptr, CLSCTX_INPROC_SERVER, __uuidof(IUIAutomation),
                                reinterpret_cast<void **>(&automation))))
        return 3;
    IUIAutomationElement *root = nullptr;
    if (FAILED(automation->ElementFromHandle(window, &root)) || root == nullptr)
        return 3;
    const int children = PrintChildren(automation, root, 0);
    std::fflush(stdout);
    root->Release();
    automation->Release();
    return children > 0 ? 0 : 3;
}
