// SPDX-License-Identifier: GPL-3.0-or-later
#include "x11framewatch.h"

#include <QGuiApplication>
#include <QWidget>

// Follows the main window through the raw X events: a reparent updates the current framing, and a
// change of the state property copies it into the answer the header hands out.
X11FrameWatch::X11FrameWatch(QWidget *mainWindow, xcb_window_t root, xcb_atom_t wmState)
    : QObject(mainWindow)
    , m_mainWindow(mainWindow)
    , m_root(root)
    , m_wmState(wmState)
{
    qGuiApp->installNativeEventFilter(this);
}

X11FrameWatch::~X11FrameWatch()
{
    qGuiApp->removeNativeEventFilter(this);
}

// Qt selects the structure and property events of its own windows.
bool X11FrameWatch::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "xcb_generic_event_t" || !m_mainWindow)
        return false;
    // Read for each event, as Qt may give the widget another native window.
    const auto id = xcb_window_t(m_mainWindow->internalWinId());
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    // The top bit only marks an event sent by a client.
    switch (event->response_type & ~0x80) {
    case XCB_REPARENT_NOTIFY: {
        const auto *reparent = reinterpret_cast<const xcb_reparent_notify_event_t *>(event);
        if (reparent->window == id)
            m_framed = reparent->parent != m_root;
        break;
    }
    case XCB_PROPERTY_NOTIFY: {
        const auto *change = reinterpret_cast<const xcb_property_notify_event_t *>(event);
        // A frame that comes after this change leaves the copy false until the property changes
        // again.
        if (change->window == id && change->atom == m_wmState)
            m_framedAtLastStateChange = m_framed;
        break;
    }
    default:
        break;
    }
    // Qt still needs these events itself.
    return false;
}
