// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPoint>
#include <QSize>
#include <QTimer>

#include <optional>

class QMoveEvent;
class QRect;
class QScreen;
class QWidget;

// Where a window's frame goes so that it lies in the available area: its own
// place where it fits, otherwise moved the least needed.
QPoint FittedPosition(const QRect &frame, const QRect &available);

// Where a window's client area goes so that its centre, by which Qt tells the
// screen a window is on, lies on the screen: its own place where it does,
// otherwise moved the least needed.
QPoint CentredOnScreen(const QRect &client, const QRect &screen);

// Keeps a window on the screen it is on and at that screen's scale: fitted
// into the screen's available area at its first showing and whenever that
// area shrinks, laid out again and given its fixed size anew in the new
// screen's pixels when it comes onto a screen of another density or pixel
// ratio, and brought onto the screen left when its own goes away. The window
// owns it, tells it of its showing and its moves, and lays itself out when
// asked to.
class ScreenFollower : public QObject {
    Q_OBJECT
public:
    explicit ScreenFollower(QWidget &window);

    // The size of the client area, which the window keeps fixed.
    QSize clientSize() const { return m_clientSize; }
    void setClientSize(const QSize &size);

    // Before the window is first shown, so that it opens in its place.
    void prepareShowing();
    // Once the window is shown and has a native window on a screen.
    void followScreen();
    void windowMoved(const QMoveEvent &event);

signals:
    // The window's screen may be of another logical density: whoever lays
    // the window out does so now, before its fixed size is renewed.
    void layoutDue();

private:
    void keepOnScreen();
    void screenChanged(QScreen *screen);
    void followScreenChange();
    bool awaitsNewPlace();
    QPoint devicePlace() const;
    void loosenFixedSize();
    void fixSize();
    void watchScreen(QScreen *screen);
    void takeScreenScale();
    void comeOntoScreen();
    void renewFixedSize(const QPoint &topLeft);

    QWidget &m_window;
    QSize m_clientSize;
    bool m_frameChecked = false;
    bool m_sizeLoosened = false;
    // Where the window stood, in device pixels, when it last asked for
    // another size and place.
    std::optional<QPoint> m_askedFrom;
    QMetaObject::Connection m_areaWatch;
    QMetaObject::Connection m_densityWatch;
    QTimer m_moveEndCheck;
};
