#pragma once

class QWidget;

// The few window properties Qt has no setting for.
namespace PlatformWindows {

// The window stays mapped, so the desktop lists it, but shows nothing on the
// screen and takes no input.
void MakeInvisible(QWidget *window);

// Keeps a window off the taskbar and the pager; called before each showing.
void KeepOffTaskbar(QWidget *window);

} // namespace PlatformWindows
