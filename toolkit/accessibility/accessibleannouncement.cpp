// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessibleannouncement.h"

#include "accessibleannouncementtext.h"
#include "pendingannouncement.h"

#include <QAccessible>
#include <QVariant>
#include <QWidget>

namespace {

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
constexpr char AnnouncementProperty[] = "_priznak5_announcement";
#endif
// Set once the window has been active: its messages go out at once from then on.
constexpr char HeardProperty[] = "_priznak5_announcements_heard";

} // namespace

AccessibleAnnouncement::AccessibleAnnouncement(QWidget *window)
    : m_window(window)
{
}

// Before the window is first active the screen reader may not have reached
// the program yet: the message waits either way.
void AccessibleAnnouncement::Announce(QWidget *window, const QString &message)
{
    if (window->isActiveWindow() || window->property(HeardProperty).toBool())
        AnnounceNow(window, message);
    else
        PendingAnnouncement::Hold(window, message, &AnnounceNow);
}

void AccessibleAnnouncement::AnnounceNow(QWidget *window, const QString &message)
{
    if (!QAccessible::isActive())
        return;
    window->setProperty(HeardProperty, true);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent announcement(window, message);
    QAccessible::updateAccessibility(&announcement);
#else
    // One notification per window, made the first time it is needed and
    // released with the window.
    auto id = window->property(AnnouncementProperty).value<QAccessible::Id>();
    auto *notification = static_cast<AccessibleAnnouncement *>(QAccessible::accessibleInterface(id));
    if (!notification) {
        notification = new AccessibleAnnouncement(window);
        id = QAccessible::registerAccessibleInterface(notification);
        auto *text = new AccessibleAnnouncementText(notification);
        const QAccessible::Id textId = QAccessible::registerAccessibleInterface(text);
        notification->m_text = text;
        window->setProperty(AnnouncementProperty, QVariant::fromValue(id));
        QObject::connect(window, &QObject::destroyed, [id, textId] {
            QAccessible::deleteAccessibleInterface(textId);
            QAccessible::deleteAccessibleInterface(id);
        });
    }
    static_cast<AccessibleAnnouncementText *>(notification->m_text)->setMessage(message);
    QAccessibleEvent shown(notification, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
#endif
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

QAccessibleInterface *AccessibleAnnouncement::child(int index) const
{
    return index == 0 ? m_text : nullptr;
}

int AccessibleAnnouncement::childCount() const
{
    return m_text ? 1 : 0;
}

int AccessibleAnnouncement::indexOfChild(const QAccessibleInterface *child) const
{
    return child && child == m_text ? 0 : -1;
}

QAccessibleInterface *AccessibleAnnouncement::childAt(int, int) const
{
    return nullptr;
}

// The message is the text inside: a screen reader that found it in the
// notification's name as well would not braille it.
QString AccessibleAnnouncement::text(QAccessible::Text) const
{
    return QString();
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
