#pragma once

class QPoint;
class QWidget;

// The few window properties Qt has no setting for.
namespace PlatformWindows {

// The window stays mapped, so the desktop lists it, but shows nothing on the
// screen and takes no input.
void MakeInvisible(QWidget *window);

// Keeps a window off the taskbar and the pager; called before each showing.
void KeepOffTaskbar(QWidget *window);

// An owned window goes away while its owner is minimised and comes back with
// it, keeping its place in the stacking order and its other states.
void FollowOwner(QWidget *window, bool ownerMinimised);

// Puts the outer corner of a framed top-level window, as the system reports
// it, at a place given in the widget's coordinates; called once its native
// window exists, before it is first shown.
void PlaceFrame(QWidget *window, const QPoint &topLeft);

} // namespace PlatformWindows
