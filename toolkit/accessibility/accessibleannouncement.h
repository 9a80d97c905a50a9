// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessibleInterface>
#include <QPointer>

class QWidget;

// A message for a screen reader to speak at once, wherever the focus is.
// Screen readers speak changes of the focused object only, and what changes
// on the board never has the focus; a notification that shows is spoken
// whatever has it. The notification is no widget and is never drawn.
class AccessibleAnnouncement : public QAccessibleInterface {
public:
    // Does nothing while no assistive technology is listening, or while the
    // window is not shown.
    static void Announce(QWidget *window, const QString &message);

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
    explicit AccessibleAnnouncement(QWidget *window);

    QPointer<QWidget> m_window;
    QString m_message;
};
