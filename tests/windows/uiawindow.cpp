// SPDX-License-Identifier: GPL-3.0-or-later
// Reads the UI Automation element of a top-level window, found by its
// caption, the way a Windows screen reader reaches a program: from another
// process, through UI Automation's client API, which asks the window for its
// provider with WM_GETOBJECT. Prints one key=value line per property, in
// UTF-8:
//
//     uiawindow CAPTION
//
//     control_type=50032      the UIA_*ControlTypeId number
//     framework_id=Qt
//     class_name=TForm1
//     name=...
//
// A property the client side cannot read is written as "!" and the HRESULT.
// Exits 1 when no such window is visible, 3 when UI Automation gives no
// element for it.
//
// It stops at the window's own element; uiatree walks the elements below it
// (wine 8.0 hung the program at the first step below the window).
#include <windows.h>
#include <oleauto.h>
#include <shellapi.h>

#include <cstdio>
#include <string>

namespace {

// The client side of UI Automation's flat API, from uiautomationcore.dll,
// declared as documented (UIAutomationCoreApi.h): MinGW's headers and import
// libraries carry none of it.
DECLARE_HANDLE(HUIANODE);
using NodeFromHandle = HRESULT(WINAPI *)(HWND, HUIANODE *);
using GetPropertyValue = HRESULT(WINAPI *)(HUIANODE, int, VARIANT *);

struct Property {
    const char *key;
    int id;
};

constexpr Property Properties[] = {
    {"control_type", 30003}, // UIA_ControlTypePropertyId
    {"framework_id", 30024}, // UIA_FrameworkIdPropertyId
    {"class_name", 30012},   // UIA_ClassNamePropertyId
    {"name", 30005},         // UIA_NamePropertyId
};

std::string Utf8(BSTR text)
{
    const int length = int(SysStringLen(text));
    std::string out(WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, length, out.data(), int(out.size()), nullptr, nullptr);
    return out;
}

std::string Hresult(HRESULT hr)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "!%08lx", static_cast<unsigned long>(hr));
    return buffer;
}

std::string Text(GetPropertyValue getPropertyValue, HUIANODE node, int property)
{
    VARIANT value;
    VariantInit(&value);
    const HRESULT hr = getPropertyValue(node, property, &value);
    if (FAILED(hr))
        return Hresult(hr);
    std::string text;
    if (value.vt == VT_BSTR && value.bstrVal)
        text = Utf8(value.bstrVal);
    else if (value.vt == VT_I4)
        text = std::to_string(value.lVal);
    VariantClear(&value);
    return text;
}

template<typename Function>
Function Entry(HMODULE core, const char *name)
{
    auto *entry = reinterpret_cast<Function>(reinterpret_cast<void *>(GetProcAddress(core, name)));
    if (!entry) {
        std::fprintf(stderr, "uiawindow: uiautomationcore.dll has no %s\n", name);
        std::exit(3);
    }
    return entry;
}

} // namespace

int main()
{
    int argc = 0;
    wchar_t **argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (argc != 2) {
        std::fputs("usage: uiawindow CAPTION\n", stderr);
        return 2;
    }
    const HWND window = FindWindowW(nullptr, argv[1]);
    if (!window || !IsWindowVisible(window))
        return 1;

    // The provider comes over from the program's process as a COM object.
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    const HMODULE core = LoadLibraryW(L"uiautomationcore.dll");
    if (!core) {
        std::fprintf(stderr, "uiawindow: cannot load uiautomationcore.dll (error %lu)\n", GetLastError());
        return 3;
    }
    HUIANODE node = nullptr;
    const HRESULT hr = Entry<NodeFromHandle>(core, "UiaNodeFromHandle")(window, &node);
    if (FAILED(hr) || !node) {
        std::fprintf(stderr, "uiawindow: UiaNodeFromHandle failed: HRESULT 0x%08lx\n", static_cast<unsigned long>(hr));
        return 3;
    }
    const auto getPropertyValue = Entry<GetPropertyValue>(core, "UiaGetPropertyValue");
    for (const Property &property : Properties)
        std::printf("%s=%s\n", property.key, Text(getPropertyValue, node, property.id).c_str());
    return 0;
}
