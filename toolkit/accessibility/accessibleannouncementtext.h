// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessibleInterface>
#include <QString>

// The text of a notification, as a label inside it: what a screen reader
// shows on a braille display when the notification shows.
class AccessibleAnnouncementText : public QAccessibleInterface {
public:
    explicit AccessibleAnnouncementText(QAccessibleInterface *notification);

    void setMessage(const QString &message) { m_message = message; }

    bool isValid() const override;
    QObject *object() const override;
    QWindow *window() const override;
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString &text) override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;

private:
    QAccessibleInterface *m_notification;
    QString m_message;
};
