// SPDX-License-Identifier: GPL-3.0-or-later
#include "pointerbuttons.h"

// Only an X window manager is asked: elsewhere a window takes a new screen
// at once, as it always has.
bool PointerButtonHeld()
{
    return false;
}
