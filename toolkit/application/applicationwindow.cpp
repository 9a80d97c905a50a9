// SPDX-License-Identifier: GPL-3.0-or-later
#include "applicationwindow.h"

#include "taskbarentry.h"
#include "toolkit/controls/tform.h"

#include <QCloseEvent>
#include <QGuiApplication>

#include <utility>

#if defined(Q_OS_WIN)
#include "windowstaskbarentry.h"
#elif defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
#include "x11taskbarentry.h"
#endif

namespace {

std::unique_ptr<TaskbarEntry> EntryForDisplay()
{
#if defined(Q_OS_WIN)
    // On another platform (the offscreen one of the tests) a window's id is
    // no window handle and may name some other window of the process.
    if (QGuiApplication::platformName() == QLatin1String("windows"))
        return std::make_unique<WindowsTaskbarEntry>();
#elif defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    if (auto entry = X11TaskbarEntry::ForConnection())
        return entry;
#endif
    return std::make_unique<TaskbarEntry>();
}

} // namespace

ApplicationWindow::ApplicationWindow(const QString &title, const QIcon &icon)
    : ApplicationWindow(title, icon, EntryForDisplay())
{
}

ApplicationWindow::ApplicationWindow(const QString &title, const QIcon &icon,
                                     std::unique_ptr<TaskbarEntry> entry)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint)
    , m_entry(std::move(entry))
{
    setWindowFlags(m_entry->windowFlags() | Qt::FramelessWindowHint);
    setWindowTitle(title);
    setWindowIcon(icon);
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(1, 1);
    // Where it is shown after the main window's first frame, the main window
    // keeps the focus it has then. Qt reads this when it creates the native
    // window, not when it shows it.
    if (m_entry->showsAfterFirstFrame())
        setAttribute(Qt::WA_ShowWithoutActivating);
    winId();
    m_invisible = m_entry->makeInvisible(this);
}

ApplicationWindow::~ApplicationWindow() = default;

void ApplicationWindow::setMainForm(TForm *form)
{
    m_mainForm = form;
    form->installEventFilter(this);
    m_entry->mainWindowSet(form, this);
}

void ApplicationWindow::showWithMainForm()
{
    if (!m_mainForm || !m_invisible)
        return;
    if (m_entry->showsAfterFirstFrame())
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
        m_entry->mainWindowShowing(m_mainForm);
    if (m_waitingForFirstFrame
        && (event->type() == QEvent::Paint
            || (event->type() == QEvent::WindowStateChange
                && m_entry->startsMinimised(m_mainForm)))) {
        m_waitingForFirstFrame = false;
        // Queued, so that it follows the paint's flush to the screen.
        QMetaObject::invokeMethod(this, &ApplicationWindow::showBesideMainForm,
                                  Qt::QueuedConnection);
    }
    return QWidget::eventFilter(watched, event);
}

// A main window that starts minimised is restored from this window, which
// then comes minimised as well. The entry judges that, not Qt: a window
// manager marks a window it has not shown yet as minimised, and Qt may still
// hold that state at the first frame, as under mutter, which maps the window
// into its frame before it sets its state back to normal. This window shown
// minimised would take the main window, its transient, down with it.
void ApplicationWindow::showBesideMainForm()
{
    if (!m_mainForm || !m_mainForm->isVisible() || isVisible())
        return;
    m_entry->entryShowing(m_mainForm);
    if (m_entry->startsMinimised(m_mainForm))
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
            m_entry->follow(m_mainForm, true);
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
    m_entry->follow(m_mainForm, false);
    m_mainForm->raise();
    m_mainForm->activateWindow();
}
