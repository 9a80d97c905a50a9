// SPDX-License-Identifier: GPL-3.0-or-later
#include "x11destroywatch.h"

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

X11DestroyWatch::X11DestroyWatch(QWidget *mainWindow, QWidget *applicationWindow)
    : QObject(mainWindow)
    , m_mainWindow(mainWindow)
    , m_applicationWindow(applicationWindow)
{
    qGuiApp->installNativeEventFilter(this);
}

X11DestroyWatch::~X11DestroyWatch()
{
    qGuiApp->removeNativeEventFilter(this);
}

// Qt selects the structure events of its windows: a window's own destroy
// notification is the one whose event and window are the same. A window that
// Qt made anew has another id, and one that Qt destroyed itself has none.
bool X11DestroyWatch::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "xcb_generic_event_t" || !m_mainWindow)
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    if ((event->response_type & ~0x80) != XCB_DESTROY_NOTIFY)
        return false;
    const auto *destroyed = reinterpret_cast<const xcb_destroy_notify_event_t *>(event);
    if (destroyed->event == destroyed->window && isWatched(destroyed->window))
        QMetaObject::invokeMethod(m_mainWindow, &QWidget::close, Qt::QueuedConnection);
    return false;
}

bool X11DestroyWatch::isWatched(quint32 window) const
{
    const auto isWindowOf = [window](const QWidget *widget) {
        return widget && window == xcb_window_t(widget->internalWinId());
    };
    return isWindowOf(m_mainWindow) || isWindowOf(m_applicationWindow);
}
