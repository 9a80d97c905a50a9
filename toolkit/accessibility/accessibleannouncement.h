// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessibleInterface>
#include <QPointer>

class QWidget;

// A message for a screen reader to speak at once, wherever the focus is, and
// to show on a braille display. Screen readers speak changes of the focused
// object only, and what changes on the board never has the focus. From Qt 6.8
// the message goes out as an announcement (AT-SPI's announcement, a UI
// Automation notification on Windows); before it as a notification that
// shows, which a screen reader speaks whatever has the focus, holding the
// message as a text of its own (Orca brailles a notification's texts, never
// its name). The notification is no widget and is never drawn.
class AccessibleAnnouncement : public QAccessibleInterface {
public:
    // Does nothing while no assistive technology is listening once the
    // window has been active. A message for
    // a window that has not yet been active waits until it is, and comes
    // after the screen reader has heard of the focus: the first deal is made
    // before the window appears. A later message for such a window replaces
    // the waiting one.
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

    // The message out at once, whether or not the window has been active.
    static void AnnounceNow(QWidget *window, const QString &message);

private:
    explicit AccessibleAnnouncement(QWidget *window);

    QPointer<QWidget> m_window;
    QAccessibleInterface *m_text = nullptr;
};
