// SPDX-License-Identifier: GPL-3.0-or-later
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
    // Where it is shown after the main window's first frame, the main window
    // keeps the focus it has then. Qt reads this when it creates the native
    // window, not when it shows it.
    if (PlatformWindows::ShowsOwnerAfterFirstFrame())
        setAttribute(Qt::WA_ShowWithoutActivating);
    winId();
    m_invisible = PlatformWindows::MakeInvisible(this);
}

void ApplicationWindow::setMainForm(TForm *form)
{
    m_mainForm = form;
    if (m_invisible)
        PlatformWindows::MinimiseOnTaskbarClick(this, form);
}

void ApplicationWindow::showWithMainForm()
{
    if (!m_mainForm)
        return;
    if (PlatformWindows::ShowsOwnerAfterFirstFrame())
        m_mainForm->installEventFilter(this);
    else
        show();
}

bool ApplicationWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_mainForm.data()
        && (event->type() == QEvent::Paint
            || (event->type() == QEvent::WindowStateChange && m_mainForm->isMinimized()))) {
        watched->removeEventFilter(this);
        // Queued, so that it follows the paint's flush to the screen.
        QMetaObject::invokeMethod(this, &ApplicationWindow::showBesideMainForm,
                                  Qt::QueuedConnection);
    }
    return QWidget::eventFilter(watched, event);
}

// A main window that starts minimised is restored from this window, which
// then comes minimised as well.
void ApplicationWindow::showBesideMainForm()
{
    if (!m_mainForm || !m_mainForm->isVisible() || isVisible())
        return;
    PlatformWindows::RenewOwnerOnceManaged(this, m_mainForm);
    if (m_mainForm->isMinimized())
        showMinimized();
    else
        show();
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

void ApplicationWindow::showMainForm()
{
    PlatformWindows::FollowOwner(m_mainForm, false);
    m_mainForm->raise();
    m_mainForm->activateWindow();
}
