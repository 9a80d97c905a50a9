#pragma once

#include <functional>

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

// Calls back when a taskbar or pager asks for the window to be activated. The
// window manager hands such a request on without saying where it came from,
// so a click on the entry of a program that is already active would otherwise
// go unnoticed. The watch ends with the window or the application.
void WatchTaskbarActivation(QWidget *window, std::function<void()> onActivation);

// An owned window goes away while its owner is minimised and comes back with
// it, keeping its place in the stacking order and its other states.
void FollowOwner(QWidget *window, bool ownerMinimised);

} // namespace PlatformWindows
