// SPDX-License-Identifier: GPL-3.0-or-later
#include "pendingannouncement.h"

#include <QEvent>
#include <QMetaObject>
#include <QWidget>

// Keeps one message per window until the window has been activated and accessibility is on,
// whichever comes last, then delivers it from the event loop and deletes itself. The window is the
// parent, so destroying it first drops the message.
PendingAnnouncement::PendingAnnouncement(QWidget *window)
    : QObject(window)
    , m_window(window)
{
    window->installEventFilter(this);
    QAccessible::installActivationObserver(this);
}

PendingAnnouncement::~PendingAnnouncement()
{
    QAccessible::removeActivationObserver(this);
}

void PendingAnnouncement::Hold(QWidget *window, const QString &message, Deliver deliver)
{
    auto *pending = window->findChild<PendingAnnouncement *>(QString(), Qt::FindDirectChildrenOnly);
    if (!pending)
        pending = new PendingAnnouncement(window);
    pending->m_message = message;
    pending->m_deliver = deliver;
}

// Qt gives the window its focus after the activation's event, and tells the
// screen reader so; the message is queued behind both.
bool PendingAnnouncement::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && event->type() == QEvent::WindowActivate) {
        m_window->removeEventFilter(this);
        m_windowActive = true;
        deliverOnceReady();
    }
    return QObject::eventFilter(watched, event);
}

void PendingAnnouncement::accessibilityActiveChanged(bool)
{
    deliverOnceReady();
}

void PendingAnnouncement::deliverOnceReady()
{
    if (!m_windowActive || !QAccessible::isActive() || m_delivering)
        return;
    // Accessibility can be switched on again before the queued call runs; the flag keeps a second
    // delivery from being queued.
    m_delivering = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // The message is read when the call runs, so a Hold made after queueing still replaces
            // it.
            m_deliver(m_window, m_message);
            deleteLater();
        },
        Qt::QueuedConnection);
}
