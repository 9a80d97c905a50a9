// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QPointer>
#include <QWidget>

#include <memory>

class TaskbarEntry;
class TForm;

// The program's own top-level window: it is never seen, yet it is the one
// taskbar entry, labelled with the application title and carrying the icon.
// Minimising it hides the main window; restoring it shows the main window
// again; closing it closes the main window. A click on the entry while the
// program is active minimises it.
class ApplicationWindow : public QWidget {
    Q_OBJECT
public:
    ApplicationWindow(const QString &title, const QIcon &icon);
    // With the given entry rather than the one for the display Qt has opened.
    ApplicationWindow(const QString &title, const QIcon &icon, std::unique_ptr<TaskbarEntry> entry);
    ~ApplicationWindow() override;

    void setMainForm(TForm *form);

    // Called before the main window is first shown, where this window carries
    // the taskbar entry. Where the platform allows, this window follows once
    // the main window has drawn its first frame, or has been minimised without
    // drawing one; elsewhere it is shown at once.
    void showWithMainForm();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void showBesideMainForm();
    void showMainForm();

    std::unique_ptr<TaskbarEntry> m_entry;
    QPointer<TForm> m_mainForm;
    // False where the display cannot show a window as nothing: this window then
    // stays hidden and the main window carries the taskbar entry itself.
    bool m_invisible = false;
    bool m_waitingForFirstFrame = false;
};
