// SPDX-License-Identifier: GPL-3.0-or-later
#include "platformwindows.h"

#include <QGuiApplication>
#include <QPoint>
#include <QWidget>
#include <QWindow>

#include <windows.h>

namespace PlatformWindows {

namespace {

// Only Qt's Windows platform makes a window's id its HWND; on another one
// (the offscreen platform of the tests) the id may happen to name some other
// window of the process.
HWND NativeWindow(QWidget *window)
{
    if (QGuiApplication::platformName() != QLatin1String("windows"))
        return nullptr;
    return reinterpret_cast<HWND>(window->winId());
}

} // namespace

// An empty window region: the window is "visible" for the taskbar and the
// task switcher, which list it even without a frame, but it paints nothing
// and takes no clicks.
bool MakeInvisible(QWidget *window)
{
    const HWND handle = NativeWindow(window);
    if (!handle)
        return false;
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

// Showing the owner costs no window-manager cycle here, and under wine an
// owned window shown before its owner no longer goes away when the owner is
// minimised.
bool ShowsOwnerAfterFirstFrame()
{
    return false;
}

void RenewOwnerOnceManaged(QWidget *, QWidget *)
{
}

// A minimised tool window would stand as a small bar on the desktop; it is
// hidden instead, and keeps its topmost place when shown again.
void FollowOwner(QWidget *window, bool ownerMinimised)
{
    window->setVisible(!ownerMinimised);
}

// Qt 6.4 subtracts the system's resize-frame width from the x of a framed
// window's place, as if every frame had the invisible resize borders of a
// sizable Windows 10 window; the outer frame that GetWindowRect reports then
// lands left of the place asked for (4 pixels under wine, about 8 on Windows
// 10). Qt keeps to that one rule for every move, so asking it for a place
// shifted by what the system reports puts the outer frame where the program
// asked; Qt's own idea of the frame's place is then off by as much.
void PlaceFrame(QWidget *window, const QPoint &topLeft)
{
    const HWND handle = NativeWindow(window);
    RECT frame;
    if (!handle || !GetWindowRect(handle, &frame))
        return;
    const qreal ratio = window->windowHandle() ? window->windowHandle()->devicePixelRatio() : 1.0;
    const QPoint actual(qRound(frame.left / ratio), qRound(frame.top / ratio));
    if (actual != topLeft)
        window->move(window->pos() + (topLeft - actual));
}

} // namespace PlatformWindows
