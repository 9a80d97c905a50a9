// SPDX-License-Identifier: GPL-3.0-or-later
#include "applicationwindow.h"

#include "platformwindows.h"
#include "toolkit/controls/tform.h"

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
    form->installEventFilter(this);
    if (m_invisible)
        PlatformWindows::MinimiseOnTaskbarClick(this, form);
}

void ApplicationWindow::showWithMainForm()
{
    if (!m_mainForm)
        return;
    if (PlatformWindows::ShowsOwnerAfterFirstFrame())
        m_waitingForFirstFrame = true;
    else
        show();
}

bool ApplicationWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Told by its class first: a form that is being destroyed is a TForm no
    // more, and still has events.
    const auto *form = qobject_cast<const TForm *>(watched);
    if (!form || form != m_mainForm)
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::Show)
        mainFormShowing();
    if (m_waitingForFirstFrame
        && (event->type() == QEvent::Paint
            || (event->type() == QEvent::WindowStateChange && m_mainForm->isMinimized()))) {
        m_waitingForFirstFrame = false;
        // Queued, so that it follows the paint's flush to the screen.
        QMetaObject::invokeMethod(this, &ApplicationWindow::showBesideMainForm,
                                  Qt::QueuedConnection);
    }
    return QWidget::eventFilter(watched, event);
}

// Before each showing of the main window, which Qt maps after this.
void ApplicationWindow::mainFormShowing()
{
    if (m_mainForm->windowFlags().testFlag(Qt::Tool) && m_invisible)
        PlatformWindows::KeepOffTaskbar(m_mainForm);
    // The request must follow the mapping.
    if (m_mainForm->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
        QMetaObject::invokeMethod(
            this, [form = m_mainForm] { if (form) PlatformWindows::KeepAbove(form); },
            Qt::QueuedConnection);
    // Only the first showing goes to the place the program asked for; later
    // ones (after a minimise) keep wherever the window is.
    if (!m_framePlaced && m_mainForm->testAttribute(Qt::WA_Moved)) {
        PlatformWindows::PlaceFrame(m_mainForm, m_mainForm->pos());
        m_framePlaced = true;
    }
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
