// SPDX-License-Identifier: GPL-3.0-or-later
#include "screenfollower.h"

#include "pointerbuttons.h"

#include <QMoveEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

QPoint FittedPosition(const QRect &frame, const QRect &available)
{
    const auto fitted = [](int start, int length, int areaStart, int areaLength) {
        // Past the far edge it moves back; a window larger than the area
        // keeps its near edge, with the caption, on the screen.
        start = std::min(start, areaStart + areaLength - length);
        return std::max(start, areaStart);
    };
    return {fitted(frame.x(), frame.width(), available.x(), available.width()),
            fitted(frame.y(), frame.height(), available.y(), available.height())};
}

// Qt rounds a place on a screen of ratio 2 to whole logical pixels.
static bool Nearby(const QPoint &one, const QPoint &other)
{
    return (one - other).manhattanLength() <= 2;
}

QPoint CentredOnScreen(const QRect &client, const QRect &screen)
{
    // A pixel inside the edges, so that no rounding between logical and
    // device pixels takes the centre across.
    const QRect inside = screen.adjusted(1, 1, -1, -1);
    const QPoint centre = client.center();
    const QPoint kept(std::clamp(centre.x(), inside.left(), std::max(inside.left(), inside.right())),
                      std::clamp(centre.y(), inside.top(), std::max(inside.top(), inside.bottom())));
    return client.topLeft() + (kept - centre);
}

ScreenFollower::ScreenFollower(QWidget &window)
    : m_window(window)
{
    // A window manager that ends a move tells the window nothing of it (kwin
    // sends no event at all): the pointer's buttons are looked at again now
    // and then until the user lets go.
    m_moveEndCheck.setSingleShot(true);
    m_moveEndCheck.setInterval(50);
    connect(&m_moveEndCheck, &QTimer::timeout, this, &ScreenFollower::followScreenChange);
}

// While the user drags the window onto another screen it asks the window
// manager for no size, and takes the new one once let go.
void ScreenFollower::setClientSize(const QSize &size)
{
    m_clientSize = size;
    if (!m_sizeLoosened)
        m_window.setFixedSize(m_clientSize);
}

// Fitted before the window is shown, so that it opens in its place rather
// than being moved while the window manager maps it; its frame is not known
// then, and is taken to be the client area alone.
void ScreenFollower::prepareShowing()
{
    keepOnScreen();
}

// The window follows the screen it is on: its ratio and density, and the
// available area it must keep within.
void ScreenFollower::followScreen()
{
    QWindow *window = m_window.windowHandle();
    if (!window)
        return;
    connect(window, &QWindow::screenChanged, this, &ScreenFollower::screenChanged,
            Qt::UniqueConnection);
    watchScreen(window->screen());
    // The layout was made before the window had a screen of its own.
    QMetaObject::invokeMethod(this, &ScreenFollower::takeScreenScale, Qt::QueuedConnection);
}

// While the user drags the window by its frame, the window manager keeps it
// where the pointer holds it, whatever place the window asks for. Resized
// there for the monitor its centre has just crossed onto, from the top-left
// corner the drag holds, its centre may lie on the monitor it came from: it
// would take that monitor's size again, and the other's, many times a second
// until the user lets go. So the window keeps its size while it is moved and
// takes the monitor it is on once the move has ended, as after any other
// move.
void ScreenFollower::screenChanged(QScreen *screen)
{
    watchScreen(screen);
    if (PointerButtonHeld())
        loosenFixedSize();
    // Qt takes the window's geometry in the new screen's pixels right after
    // it tells of the change.
    QMetaObject::invokeMethod(this, &ScreenFollower::followScreenChange, Qt::QueuedConnection);
}

// Loosened at once, before Qt goes on: at the next notice of the window's
// place Qt writes the fixed size into the size hints in the new screen's
// pixels, and the window manager takes them at once, in the middle of its
// move. Loose, the hints ask for no size, and the window keeps the one it has.
void ScreenFollower::loosenFixedSize()
{
    m_sizeLoosened = true;
    m_window.setMinimumSize(0, 0);
    m_window.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

// Fixed again once it has its size, after a move that loosened it, so that
// the hints ask for the size it has.
void ScreenFollower::fixSize()
{
    m_sizeLoosened = false;
    m_window.setFixedSize(m_clientSize);
}

void ScreenFollower::followScreenChange()
{
    if (PointerButtonHeld()) {
        m_moveEndCheck.start();
        return;
    }
    if (awaitsNewPlace())
        return;
    takeScreenScale();
    comeOntoScreen();
}

// Some window managers (xfwm4, kwin) answer a window that asks for another
// size and place in two notices: the new size where it stood, then the new
// place. Grown or shrunk where it stood, the window may have its centre on the
// other monitor, and Qt tells of a move there; taken for one, the window
// would take that monitor's size and go there. It waits for its new place,
// or for whatever place the window manager gives it instead.
bool ScreenFollower::awaitsNewPlace()
{
    if (!m_askedFrom)
        return false;
    if (Nearby(devicePlace(), *m_askedFrom))
        return true;
    m_askedFrom.reset();
    return false;
}

// The window's place as the window manager gives it, in device pixels: its
// logical place is counted from the origin of the screen it is on, at that
// screen's ratio.
QPoint ScreenFollower::devicePlace() const
{
    const QPoint place = m_window.geometry().topLeft();
    const QScreen *current = m_window.screen();
    if (!current)
        return place;
    const QPoint origin = current->geometry().topLeft();
    return origin + (place - origin) * current->devicePixelRatio();
}

// A window moved onto a monitor has its centre there. One whose monitor went
// away (a projector unplugged) is given another while it still stands where
// that monitor was, off every screen: it comes onto its new one as at start.
void ScreenFollower::comeOntoScreen()
{
    const QScreen *current = m_window.screen();
    if (current && !current->geometry().contains(m_window.frameGeometry().center()))
        keepOnScreen();
}

void ScreenFollower::watchScreen(QScreen *screen)
{
    disconnect(m_areaWatch);
    disconnect(m_densityWatch);
    if (!screen)
        return;
    m_areaWatch = connect(screen, &QScreen::availableGeometryChanged, this,
                          &ScreenFollower::keepOnScreen);
    m_densityWatch = connect(screen, &QScreen::logicalDotsPerInchChanged, this,
                             &ScreenFollower::takeScreenScale);
}

// A screen of another logical density asks for another layout, which the
// window makes; one of another pixel ratio, the fixed size in its device
// pixels.
void ScreenFollower::takeScreenScale()
{
    if (m_clientSize.isEmpty())
        return;
    const QRect before = m_window.geometry();
    emit layoutDue();
    if (before.size() != m_clientSize)
        renewFixedSize(before.topLeft());
    fixSize();
}

// On a screen of another pixel ratio Qt draws the window at that ratio but
// leaves its X window, and the fixed size the window manager was told, in the
// old screen's device pixels: the window shows a part of itself, or lies in a
// corner of its X window, and its logical size is no longer its fixed one.
// Resized to the fixed size again, it sends both anew in the new screen's
// pixels. Its top-left corner stays, unless its centre would then leave the
// screen: it would take the other screen's ratio and size, and its centre
// come back, again and again. Grown, it may reach past the screen's available
// area, and is fitted into it as at start. Qt keeps a window's place in
// logical pixels, so on a screen of ratio 2 it may shift by a device pixel.
void ScreenFollower::renewFixedSize(const QPoint &topLeft)
{
    const QPoint standing = devicePlace();
    QRect renewed(topLeft, m_clientSize);
    if (const QScreen *current = m_window.screen())
        renewed.moveTopLeft(CentredOnScreen(renewed, current->geometry()));
    m_window.setGeometry(renewed);
    keepOnScreen();
    if (!Nearby(devicePlace(), standing))
        m_askedFrom = standing;
}

// Checked again once the window has a frame: a window manager puts it around
// the window after mapping it, which moves the client area within it.
void ScreenFollower::keepOnScreen()
{
    const QScreen *area = m_window.screen();
    if (!area)
        return;
    const QRect frame = m_window.frameGeometry();
    const QPoint fitted = FittedPosition(frame, area->availableGeometry());
    if (fitted != frame.topLeft())
        m_window.move(fitted);
}

void ScreenFollower::windowMoved(const QMoveEvent &event)
{
    // The window manager's answer may leave the window on the screen it was
    // on, which Qt then does not tell of.
    if (m_askedFrom && event.spontaneous())
        QMetaObject::invokeMethod(this, &ScreenFollower::followScreenChange, Qt::QueuedConnection);
    if (m_window.windowHandle() && !m_frameChecked && m_window.frameGeometry() != m_window.geometry()) {
        m_frameChecked = true;
        // After the move that brought the frame, once the showing has settled.
        QMetaObject::invokeMethod(this, &ScreenFollower::keepOnScreen, Qt::QueuedConnection);
    }
}
