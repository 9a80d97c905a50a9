// SPDX-License-Identifier: GPL-3.0-or-later
#include "tform.h"

#include "formlayout.h"
#include "handlerguard.h"

#include <QCloseEvent>
#include <QPalette>
#include <QScreen>

#include <stdexcept>
#include <string>

TForm::TForm()
    : QWidget(nullptr, Qt::Window)
    , m_screenFollower(*this)
{
    // Every control inherits the designed colours, whatever the desktop's
    // scheme: Qt's style draws the buttons in them as well.
    setPalette(DesignedPalette());
    connect(&m_screenFollower, &ScreenFollower::layoutDue, this, &TForm::layOutForScreen);
}

TForm::~TForm() = default;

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
    m_screenFollower.setClientSize(QSize(width, height));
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

TNotifyEvent TForm::notifyHandler(std::string_view name)
{
    throw std::invalid_argument("no event handler named " + std::string(name));
}

TMouseEvent TForm::mouseHandler(std::string_view name)
{
    throw std::invalid_argument("no mouse handler named " + std::string(name));
}

void TForm::setFormLayout(std::unique_ptr<FormLayout> layout)
{
    m_layout = std::move(layout);
    layOut();
}

// A form is laid out before it has a window of its own, for the screen it
// will open on.
qreal TForm::screenDensity() const
{
    const QScreen *current = screen();
    return current ? current->logicalDotsPerInch() : m_layoutDensity;
}

void TForm::layOutForScreen()
{
    if (!qFuzzyCompare(screenDensity(), m_layoutDensity))
        layOut();
}

void TForm::layOut()
{
    if (!m_layout)
        return;
    m_layoutDensity = screenDensity();
    m_layout->layOut(m_layoutDensity);
}

void TForm::setVisible(bool visible)
{
    if (visible && !isVisible())
        m_screenFollower.prepareShowing();
    QWidget::setVisible(visible);
    if (visible)
        m_screenFollower.followScreen();
}

void TForm::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    m_screenFollower.windowMoved(*event);
}

void TForm::closeEvent(QCloseEvent *event)
{
    event->accept();
    emit closed();
}
