// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <Qt>

class QWidget;

// What the program's one taskbar entry needs of the platform it runs on. The
// application window carries the entry, makes the one for the display Qt has
// opened and calls these hooks. What is written here is what a platform
// without a quirk of its own gets (the offscreen one among them); a platform's
// own entry overrides only what differs.
class TaskbarEntry {
public:
    virtual ~TaskbarEntry() = default;

    // The kind of top-level window the entry's window is made as, with the
    // hints it carries; frameless whatever it is.
    virtual Qt::WindowFlags windowFlags() const;

    // Makes the entry's window show nothing on the screen and take no input,
    // while it stays mapped, so that the desktop lists it. False where the
    // display cannot: the window must then never be shown.
    virtual bool makeInvisible(QWidget *entryWindow);

    // Once the main window is known, which the entry's window stands for: a
    // platform where other clients may destroy either window watches them.
    virtual void mainWindowSet(QWidget *mainWindow, QWidget *entryWindow);

    // Whether the entry's window is shown after the main window's first frame
    // rather than before the main window.
    virtual bool showsAfterFirstFrame() const;

    // Before each showing of the main window, which the entry's window owns.
    virtual void mainWindowShowing(QWidget *mainWindow);

    // Whether the main window starts minimised: a window manager's rule, or a
    // start asking for a minimised window, made it so. Asked until the entry's
    // window is shown beside the main window, which then comes minimised too.
    virtual bool startsMinimised(const QWidget *mainWindow) const;

    // Before the entry's window is shown beside the main window.
    virtual void entryShowing(QWidget *mainWindow);

    // The entry's window was minimised or restored: the main window goes away
    // with it, or comes back, keeping its place in the stacking order.
    virtual void follow(QWidget *mainWindow, bool entryMinimised);
};
