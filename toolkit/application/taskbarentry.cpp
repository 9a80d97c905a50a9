// SPDX-License-Identifier: GPL-3.0-or-later
#include "taskbarentry.h"

#include <QWidget>

Qt::WindowFlags TaskbarEntry::windowFlags() const
{
    return Qt::Window;
}

bool TaskbarEntry::makeInvisible(QWidget *)
{
    return false;
}

void TaskbarEntry::mainWindowSet(QWidget *, QWidget *)
{
}

bool TaskbarEntry::showsAfterFirstFrame() const
{
    return false;
}

void TaskbarEntry::mainWindowShowing(QWidget *)
{
}

bool TaskbarEntry::startsMinimised(const QWidget *mainWindow) const
{
    return mainWindow->isMinimized();
}

void TaskbarEntry::entryShowing(QWidget *)
{
}

// Hidden, not minimised: a minimised tool window would stand as a small bar
// on the desktop. Shown again, it keeps its topmost place.
void TaskbarEntry::follow(QWidget *mainWindow, bool entryMinimised)
{
    mainWindow->setVisible(!entryMinimised);
}
