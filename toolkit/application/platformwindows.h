// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QPoint;
class QWidget;

// The few window properties Qt has no setting for.
namespace PlatformWindows {

// The window stays mapped, so the desktop lists it, but shows nothing on the
// screen and takes no input. False where the display cannot do that (an X
// server without the SHAPE extension): the window must then not be shown.
bool MakeInvisible(QWidget *window);

// Keeps an owned window off the taskbar and the pager, and has the window
// manager hand the owner's activation on to it; called before each showing.
void KeepOffTaskbar(QWidget *window);

// Asks the window manager again to keep a mapped window above others: some
// drop the state that an owned window brings when it is mapped.
void KeepAbove(QWidget *window);

// A click on the taskbar entry of the active program minimises it. Taskbars
// decide that for the window they see as active, which is the owned window, not
// the entry's own, so they only ask the window manager to activate one of the
// two. Asked while the program has the focus, the entry's window is minimised;
// the owned window follows it (FollowOwner). The watch ends with the entry.
void MinimiseOnTaskbarClick(QWidget *entryWindow, QWidget *ownedWindow);

// Whether the owner of the main window, which carries the taskbar entry, may be
// shown only after the main window's first frame. On X11 showing it first holds
// that frame back by a window-manager cycle.
bool ShowsOwnerAfterFirstFrame();

// Window managers read an owned window's owner when they take the owned window
// on, and drop one they do not manage yet. An owner mapped later is named to
// them again as soon as they manage it.
void RenewOwnerOnceManaged(QWidget *owner, QWidget *ownedWindow);

// An owned window goes away while its owner is minimised and comes back with
// it, keeping its place in the stacking order and its other states.
void FollowOwner(QWidget *window, bool ownerMinimised);

// Puts the outer corner of a framed top-level window, as the system reports
// it, at a place given in the widget's coordinates; called once its native
// window exists, before it is first shown.
void PlaceFrame(QWidget *window, const QPoint &topLeft);

} // namespace PlatformWindows
