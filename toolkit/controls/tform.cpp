// SPDX-License-Identifier: GPL-3.0-or-later
#include "tform.h"

#include "handlerguard.h"

#include <QCloseEvent>
#include <QPalette>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <stdexcept>
#include <string>

TForm::TForm()
    : QWidget(nullptr, Qt::Window)
{
    // Every control inherits the designed colours, whatever the desktop's
    // scheme: Qt's style draws the buttons in them as well.
    setPalette(DesignedPalette());
}

void TForm::setCaption(const QString &caption)
{
    setWindowTitle(caption);
}

void TForm::setLeft(int left)
{
    move(left, pos().y());
}

void TForm::setTop(int top)
{
    move(pos().x(), top);
}

void TForm::setClientSize(int width, int height)
{
    setFixedSize(width, height);
}

void TForm::setColor(TColor color)
{
    QPalette colors = palette();
    colors.setColor(QPalette::Window, ColorToQColor(color));
    setPalette(colors);
    setAutoFillBackground(true);
}

void TForm::setWindowKind(TBorderStyle border, TFormStyle style)
{
    Qt::WindowFlags flags = Qt::Window;
    if (border == TBorderStyle::bsToolWindow) {
        // A small caption with only the close button, and a frame of fixed size.
        flags = Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint
            | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;
    }
    if (style == TFormStyle::fsStayOnTop)
        flags |= Qt::WindowStaysOnTopHint;
    setWindowFlags(flags);
}

void TForm::DoCreate()
{
    CallHandler(OnCreate, this);
}

TNotifyEvent TForm::NotifyHandler(std::string_view name)
{
    throw std::invalid_argument("no event handler named " + std::string(name));
}

TMouseEvent TForm::MouseHandler(std::string_view name)
{
    throw std::invalid_argument("no mouse handler named " + std::string(name));
}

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

// Fitted before the window is shown, so that it opens in its place rather
// than being moved while the window manager maps it; its frame is not known
// then, and is taken to be the client area alone.
void TForm::setVisible(bool visible)
{
    if (visible && !isVisible())
        keepOnScreen();
    QWidget::setVisible(visible);
    if (visible)
        followScreen();
}

// The window follows the screen it is on: its ratio and density, and the
// available area it must keep within.
void TForm::followScreen()
{
    QWindow *window = windowHandle();
    if (!window)
        return;
    connect(window, &QWindow::screenChanged, this, &TForm::screenChanged, Qt::UniqueConnection);
    watchScreen(window->screen());
    // The layout was read before the window had a screen of its own.
    QMetaObject::invokeMethod(this, &TForm::takeScreenScale, Qt::QueuedConnection);
}

void TForm::screenChanged(QScreen *screen)
{
    watchScreen(screen);
    // Qt takes the window's geometry in the new screen's pixels right after
    // it tells of the change.
    QMetaObject::invokeMethod(this, &TForm::takeScreenScale, Qt::QueuedConnection);
    QMetaObject::invokeMethod(this, &TForm::comeOntoScreen, Qt::QueuedConnection);
}

// A window moved onto a monitor has its centre there. One whose monitor went
// away (a projector unplugged) is given another while it still stands where
// that monitor was, off every screen: it comes onto its new one as at start.
void TForm::comeOntoScreen()
{
    const QScreen *current = screen();
    if (current && !current->geometry().contains(frameGeometry().center()))
        keepOnScreen();
}

void TForm::watchScreen(QScreen *screen)
{
    disconnect(m_areaWatch);
    disconnect(m_densityWatch);
    if (!screen)
        return;
    m_areaWatch = connect(screen, &QScreen::availableGeometryChanged, this, &TForm::keepOnScreen);
    m_densityWatch = connect(screen, &QScreen::logicalDotsPerInchChanged, this, &TForm::takeScreenScale);
}

// A screen of another logical density asks for another layout, which the
// form's maker makes; one of another pixel ratio, the fixed size in its
// device pixels.
void TForm::takeScreenScale()
{
    const QRect before = geometry();
    const QScreen *current = screen();
    if (current && !qFuzzyCompare(current->logicalDotsPerInch(), m_layoutDensity))
        rescaleLayout();
    const QSize fixed = minimumSize();
    if (fixed == maximumSize() && before.size() != fixed)
        renewFixedSize(before.topLeft());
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
void TForm::renewFixedSize(const QPoint &topLeft)
{
    QRect renewed(topLeft, minimumSize());
    if (const QScreen *current = screen())
        renewed.moveTopLeft(CentredOnScreen(renewed, current->geometry()));
    setGeometry(renewed);
    keepOnScreen();
}

// Checked again once the window has a frame: a window manager puts it around
// the window after mapping it, which moves the client area within it.
void TForm::keepOnScreen()
{
    const QScreen *area = screen();
    if (!area)
        return;
    const QRect frame = frameGeometry();
    const QPoint fitted = FittedPosition(frame, area->availableGeometry());
    if (fitted != frame.topLeft())
        move(fitted);
}

void TForm::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    if (windowHandle() && !m_frameChecked && frameGeometry() != geometry()) {
        m_frameChecked = true;
        // After the move that brought the frame, once the showing has settled.
        QMetaObject::invokeMethod(this, &TForm::keepOnScreen, Qt::QueuedConnection);
    }
}

void TForm::closeEvent(QCloseEvent *event)
{
    event->accept();
    emit closed();
}
