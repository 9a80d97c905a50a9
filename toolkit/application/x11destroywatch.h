// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QPointer>

class QWidget;

// Another client may destroy the main window outright (xdotool's windowclose
// calls XDestroyWindow) instead of asking it to close. The program then
// closes its main window as if asked, and so ends, instead of going on with
// nothing but its invisible taskbar entry. The application window destroyed
// ends it the same way: its loss is the taskbar entry's, and the program
// would go on with no entry to be reached by.
//
// Qt's requests on the window it still thinks it has fail from then on. Qt
// 6.4 reports such X errors only in its debug output (qt.qpa.xcb), so they are
// left to it: quiet by default, there for whoever turns that output on.
//
// The X11 taskbar entry starts it once the main window is set, as its part in
// keeping the program reachable through its one entry; it lives as long as
// the main window.
class X11DestroyWatch : public QObject, public QAbstractNativeEventFilter {
public:
    X11DestroyWatch(QWidget *mainWindow, QWidget *applicationWindow);
    ~X11DestroyWatch() override;

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    bool isWatched(quint32 window) const;

    QPointer<QWidget> m_mainWindow;
    QPointer<QWidget> m_applicationWindow;
};
