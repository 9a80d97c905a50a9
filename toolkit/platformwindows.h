#pragma once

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

// An owned window goes away while its owner is minimised and comes back with
// it, keeping its place in the stacking order and its other states.
void FollowOwner(QWidget *window, bool ownerMinimised);

} // namespace PlatformWindows
