// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "taskbarentry.h"

// The taskbar entry on Windows. The taskbar itself minimises the active
// program on a click, an owned tool window never has an entry of its own, and
// a topmost window stays topmost. The entry's window is shown before the main
// window: that costs no window-manager cycle here, and under wine an owned
// window shown before its owner no longer goes away when the owner is
// minimised.
class WindowsTaskbarEntry : public TaskbarEntry {
public:
    Qt::WindowFlags windowFlags() const override;
    bool makeInvisible(QWidget *entryWindow) override;
    void mainWindowShowing(QWidget *mainWindow) override;

private:
    bool m_framePlaced = false;
};
