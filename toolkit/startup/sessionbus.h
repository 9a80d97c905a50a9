// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Qt's accessibility bridge asks the session bus for the accessibility bus at
// every start. Where no session bus is named (a bare X session), libdbus
// starts one for the X display (dbus-launch with a bus daemon), which lives
// on after the program until the X server ends. Called before Qt starts, this
// has the program use a bus started that way for this display before (by a
// screen reader, say) and otherwise use none, so that it starts nothing that
// outlives it; an accessibility bus named on the display's root window is
// still reached.
void PrepareSessionBus();
