#include "applicationwindow.h"

#include "platformwindows.h"
#include "tform.h"

#include <QCloseEvent>

ApplicationWindow::ApplicationWindow(const QString &title, const QIcon &icon)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint)
{
    setWindowTitle(title);
    setWindowIcon(icon);
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(1, 1);
    winId();
    m_invisible = PlatformWindows::MakeInvisible(this);
    if (m_invisible)
        PlatformWindows::WatchTaskbarActivation(this, [this] { taskbarEntryClicked(); });
}

void ApplicationWindow::setMainForm(TForm *form)
{
    m_mainForm = form;
    // Some taskbars activate the owned window in the owner's place.
    if (m_invisible)
        PlatformWindows::WatchTaskbarActivation(form, [this] { taskbarEntryClicked(); });
}

bool ApplicationWindow::event(QEvent *event)
{
    // Activating the taskbar entry activates the main window.
    if (event->type() == QEvent::WindowActivate && m_mainForm && m_mainForm->isVisible())
        m_mainForm->activateWindow();
    return QWidget::event(event);
}

void ApplicationWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::WindowStateChange && m_mainForm) {
        if (isMinimized())
            PlatformWindows::FollowOwner(m_mainForm, true);
        else if (isVisible())
            showMainForm();
    }
    QWidget::changeEvent(event);
}

void ApplicationWindow::closeEvent(QCloseEvent *event)
{
    event->ignore();
    if (m_mainForm)
        m_mainForm->close();
}

// A click on the entry of the active program minimises it. Taskbars decide
// that themselves for the window they see as active, which is the main window,
// not this one, so they only ask for one of the two to be activated.
void ApplicationWindow::taskbarEntryClicked()
{
    if (m_mainForm && m_mainForm->isVisible() && m_mainForm->isActiveWindow() && !isMinimized())
        showMinimized();
}

void ApplicationWindow::showMainForm()
{
    PlatformWindows::FollowOwner(m_mainForm, false);
    m_mainForm->raise();
    m_mainForm->activateWindow();
}
