// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessibleannouncement.h"

#include <QAccessible>
#include <QVariant>
#include <QWidget>

namespace {

// Has a screen reader speak a message by showing it a notification element that belongs to a
// window. The window keeps the element's id in the dynamic property named here, so later
// announcements find the same element, replace its message and send another show event. To the
// reader the element is a childless notification under the window, with the message as its name.
constexpr char AnnouncementProperty[] = "_priznak5_announcement";

} // namespace

AccessibleAnnouncement::AccessibleAnnouncement(QWidget *window)
    : m_window(window)
{
}

void AccessibleAnnouncement::Announce(QWidget *window, const QString &message)
{
    // A window that is not shown has nothing to say yet: the first deal is
    // made before the window appears.
    if (!QAccessible::isActive() || !window->isVisible())
        return;
    // One notification per window, made the first time it is needed and
    // released with the window.
    auto id = window->property(AnnouncementProperty).value<QAccessible::Id>();
    // Without the property the id is 0, which finds no interface. The cast holds because the
    // property is set only below, with the id of an AccessibleAnnouncement.
    auto *announcement = static_cast<AccessibleAnnouncement *>(QAccessible::accessibleInterface(id));
    if (!announcement) {
        announcement = new AccessibleAnnouncement(window);
        id = QAccessible::registerAccessibleInterface(announcement);
        window->setProperty(AnnouncementProperty, QVariant::fromValue(id));
        // The element has no QObject of its own to end with, so the window's destruction has to
        // remove it from Qt's registry.
        QObject::connect(window, &QObject::destroyed, [id] { QAccessible::deleteAccessibleInterface(id); });
    }
    // Set before the event goes out, because a reader handling the event asks text() for the name.
    announcement->m_message = message;
    QAccessibleEvent shown(announcement, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

bool AccessibleAnnouncement::isValid() const
{
    // The QPointer turns null once the window is destroyed, which makes the element invalid.
    return m_window;
}

QObject *AccessibleAnnouncement::object() const
{
    return nullptr;
}

QWindow *AccessibleAnnouncement::window() const
{
    return m_window ? m_window->windowHandle() : nullptr;
}

QAccessibleInterface *AccessibleAnnouncement::parent() const
{
    return m_window ? QAccessible::queryAccessibleInterface(m_window) : nullptr;
}

QAccessibleInterface *AccessibleAnnouncement::child(int) const
{
    return nullptr;
}

int AccessibleAnnouncement::childCount() const
{
    return 0;
}

int AccessibleAnnouncement::indexOfChild(const QAccessibleInterface *) const
{
    return -1;
}

QAccessibleInterface *AccessibleAnnouncement::childAt(int, int) const
{
    return nullptr;
}

QString AccessibleAnnouncement::text(QAccessible::Text t) const
{
    return t == QAccessible::Name ? m_message : QString();
}

void AccessibleAnnouncement::setText(QAccessible::Text, const QString &)
{
}

QRect AccessibleAnnouncement::rect() const
{
    return {};
}

QAccessible::Role AccessibleAnnouncement::role() const
{
    return QAccessible::Notification;
}

QAccessible::State AccessibleAnnouncement::state() const
{
    return {};
}
