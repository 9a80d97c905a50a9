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
    PlatformWindows::MakeInvisible(this);
}

void ApplicationWindow::setMainForm(TForm *form)
{
    m_mainForm = form;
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
            m_mainForm->hide();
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

void ApplicationWindow::showMainForm()
{
    // Some window managers minimise an owned window along with its owner; shown
    // minimised, it would take its owner straight back down with it.
    m_mainForm->setWindowState(m_mainForm->windowState() & ~Qt::WindowMinimized);
    m_mainForm->show();
    m_mainForm->raise();
    m_mainForm->activateWindow();
}
