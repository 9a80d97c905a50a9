// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessibleannouncementtext.h"

// Presents a notification's message as a childless static text whose parent is that notification.
// Validity and window are asked of the notification through a plain pointer, so the notification
// must outlive this object.
AccessibleAnnouncementText::AccessibleAnnouncementText(QAccessibleInterface *notification)
    : m_notification(notification)
{
}

bool AccessibleAnnouncementText::isValid() const
{
    return m_notification->isValid();
}

QObject *AccessibleAnnouncementText::object() const
{
    // No QObject stands behind this interface, so it is reached by the id it was registered under.
    return nullptr;
}

QWindow *AccessibleAnnouncementText::window() const
{
    return m_notification->window();
}

QAccessibleInterface *AccessibleAnnouncementText::parent() const
{
    return m_notification;
}

QAccessibleInterface *AccessibleAnnouncementText::child(int) const
{
    return nullptr;
}

int AccessibleAnnouncementText::childCount() const
{
    return 0;
}

int AccessibleAnnouncementText::indexOfChild(const QAccessibleInterface *) const
{
    return -1;
}

QAccessibleInterface *AccessibleAnnouncementText::childAt(int, int) const
{
    return nullptr;
}

QString AccessibleAnnouncementText::text(QAccessible::Text t) const
{
    // Only the name carries the message; a request for a description, value or help gets an empty
    // string.
    return t == QAccessible::Name ? m_message : QString();
}

void AccessibleAnnouncementText::setText(QAccessible::Text, const QString &)
{
}

QRect AccessibleAnnouncementText::rect() const
{
    return {};
}

QAccessible::Role AccessibleAnnouncementText::role() const
{
    return QAccessible::StaticText;
}

QAccessible::State AccessibleAnnouncementText::state() const
{
    return {};
}
