#include "platformwindows.h"

#include <QWidget>

#include <windows.h>

namespace PlatformWindows {

// An empty window region: the window is "visible" for the taskbar and the
// task switcher, which list it even without a frame, but it paints nothing
// and takes no clicks.
bool MakeInvisible(QWidget *window)
{
    const auto handle = reinterpret_cast<HWND>(window->winId());
    SetWindowLongPtrW(handle, GWL_EXSTYLE, GetWindowLongPtrW(handle, GWL_EXSTYLE) | WS_EX_APPWINDOW);
    SetWindowRgn(handle, CreateRectRgn(0, 0, 0, 0), TRUE);
    return true;
}

// An owned tool window is never on the taskbar on Windows.
void KeepOffTaskbar(QWidget *)
{
}

// Windows keeps a topmost window topmost.
void KeepAbove(QWidget *)
{
}

// The taskbar minimises the active program's window by itself.
void MinimiseOnTaskbarClick(QWidget *, QWidget *)
{
}

// A minimised tool window would stand as a small bar on the desktop; it is
// hidden instead, and keeps its topmost place when shown again.
void FollowOwner(QWidget *window, bool ownerMinimised)
{
    window->setVisible(!ownerMinimised);
}

} // namespace PlatformWindows
