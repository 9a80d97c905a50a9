#include "platformwindows.h"

#include <QWidget>

#include <windows.h>

namespace PlatformWindows {

// An empty window region: the window is "visible" for the taskbar and the
// task switcher but paints nothing and takes no clicks.
void MakeInvisible(QWidget *window)
{
    const auto handle = reinterpret_cast<HWND>(window->winId());
    SetWindowRgn(handle, CreateRectRgn(0, 0, 0, 0), TRUE);
}

// An owned tool window is never on the taskbar on Windows.
void KeepOffTaskbar(QWidget *)
{
}

} // namespace PlatformWindows
