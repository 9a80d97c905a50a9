// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QPointer>

#include <xcb/xcb.h>

class QWidget;

// Whether the window manager had framed the main window when it last set the
// window's ICCCM state. mutter (since 44) has each decorated window framed by
// a process of its own and keeps the window hidden until that frame is
// there: the window then reads as iconic, the state of a minimised window,
// for a moment. Every window manager frames a window it takes on
// (reparents it) before it minimises it by a rule.
//
// Read off the events in the order the X server sent them: Qt tells a
// widget of a change of state later, when the frame may have come since.
class X11FrameWatch : public QObject, public QAbstractNativeEventFilter {
public:
    X11FrameWatch(QWidget *mainWindow, xcb_window_t root, xcb_atom_t wmState);
    ~X11FrameWatch() override;

    bool framedAtLastStateChange() const { return m_framedAtLastStateChange; }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    QPointer<QWidget> m_mainWindow;
    xcb_window_t m_root;
    xcb_atom_t m_wmState;
    bool m_framed = false;
    bool m_framedAtLastStateChange = false;
};
