// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessible>
#include <QObject>
#include <QString>

class QWidget;

// A message held for a window that has not yet been active: a screen reader
// hears of a window when it becomes active, and of its focus right after.
// The message goes out once that has happened and the bridge to the screen
// reader is connected (ReaderGreeting tells the window again then), then this
// goes too.
class PendingAnnouncement : public QObject, public QAccessible::ActivationObserver {
    Q_OBJECT
public:
    using Deliver = void (*)(QWidget *window, const QString &message);

    // Holds the message for the window, in place of one held before, and
    // hands it to deliver once the window is active.
    static void Hold(QWidget *window, const QString &message, Deliver deliver);

    ~PendingAnnouncement() override;

    void accessibilityActiveChanged(bool active) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit PendingAnnouncement(QWidget *window);
    void deliverOnceReady();

    QWidget *m_window;
    QString m_message;
    Deliver m_deliver = nullptr;
    bool m_windowActive = false;
    bool m_delivering = false;
};
