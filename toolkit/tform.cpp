#include "tform.h"

#include "formreader.h"
#include "handlerguard.h"
#include "platformwindows.h"
#include "applicationwindow.h"
#include "tapplication.h"

#include <QCloseEvent>
#include <QPalette>

#include <stdexcept>
#include <string>

namespace {

QWidget *OwnerWindow()
{
    return Application ? Application->applicationWindow() : nullptr;
}

} // namespace

TForm::TForm()
    : QWidget(OwnerWindow(), Qt::Window)
{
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

void TForm::ReadDescription(const StoredForm &description)
{
    FormReader(*this).read(description);
}

void TForm::showEvent(QShowEvent *event)
{
    if (windowFlags().testFlag(Qt::Tool))
        PlatformWindows::KeepOffTaskbar(this);
    // Only the first showing goes to the place the program asked for; later
    // ones (after a minimise) keep wherever the window is.
    if (!m_framePlaced && isWindow() && testAttribute(Qt::WA_Moved)) {
        PlatformWindows::PlaceFrame(this, pos());
        m_framePlaced = true;
    }
    QWidget::showEvent(event);
}

// Closing is never refused; closing the main window ends the program.
void TForm::closeEvent(QCloseEvent *event)
{
    event->accept();
    if (Application && Application->MainForm() == this)
        Application->Terminate();
}
