// SPDX-License-Identifier: GPL-3.0-or-later
#include "windowstaskbarentry.h"

#include <QPoint>
#include <QWidget>
#include <QWindow>

#include <windows.h>

namespace {

HWND NativeWindow(QWidget *window)
{
    return reinterpret_cast<HWND>(window->winId());
}

// Qt (6.4 and 6.8 alike) subtracts the system's resize-frame width from the x
// of a framed window's place, as if every frame had the invisible resize
// borders of a sizable Windows 10 window; the outer frame that GetWindowRect reports then
// lands left of the place asked for (4 pixels under wine, about 8 on Windows
// 10). Qt keeps to that one rule for every move, so asking it for a place
// shifted by what the system reports puts the outer frame where the program
// asked; Qt's own idea of the frame's place is then off by as much.
void PlaceFrame(QWidget *window, const QPoint &topLeft)
{
    RECT frame;
    if (!GetWindowRect(NativeWindow(window), &frame))
        return;
    const qreal ratio = window->windowHandle() ? window->windowHandle()->devicePixelRatio() : 1.0;
    const QPoint actual(qRound(frame.left / ratio), qRound(frame.top / ratio));
    if (actual != topLeft)
        window->move(window->pos() + (topLeft - actual));
}

} // namespace

// The first time Qt's Windows platform makes a top-level window of type
// Qt::Window, it asks Direct3D for the graphics adapters, to keep OpenGL
// windows on a screen that suits them: under wine that brings up its whole
// OpenGL stack, a quarter of a second and 85 MB before the first frame. A
// frameless dialog gets the same window styles, and the entry paints nothing.
//
// The taskbar minimises a program on a click, and wine on the window
// manager's iconify, only where the window has a minimise box; the window menu
// the taskbar shows for the entry needs a system menu.
Qt::WindowFlags WindowsTaskbarEntry::windowFlags() const
{
    return Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint;
}

// An empty window region: the window is "visible" for the taskbar and the
// task switcher, which list it even without a frame, but it paints nothing
// and takes no clicks.
bool WindowsTaskbarEntry::makeInvisible(QWidget *entryWindow)
{
    const HWND handle = NativeWindow(entryWindow);
    SetWindowLongPtrW(handle, GWL_EXSTYLE, GetWindowLongPtrW(handle, GWL_EXSTYLE) | WS_EX_APPWINDOW);
    SetWindowRgn(handle, CreateRectRgn(0, 0, 0, 0), TRUE);
    // The window menu of the program's taskbar button: restore, minimise and
    // close. There is nothing to move, size or maximise.
    const HMENU menu = GetSystemMenu(handle, FALSE);
    for (const UINT command : {SC_MOVE, SC_SIZE, SC_MAXIMIZE})
        DeleteMenu(menu, command, MF_BYCOMMAND);
    return true;
}

// Only the first showing goes to the place the program asked for; later ones
// (after a minimise) keep wherever the window is.
void WindowsTaskbarEntry::mainWindowShowing(QWidget *mainWindow)
{
    if (m_framePlaced || !mainWindow->testAttribute(Qt::WA_Moved))
        return;
    PlaceFrame(mainWindow, mainWindow->pos());
    m_framePlaced = true;
}
