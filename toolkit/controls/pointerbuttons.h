// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Whether the user holds a pointer button down at this moment, wherever the
// pointer is: also while another client, the window manager moving a window
// by its frame, takes every pointer event. Qt knows only of the presses it was
// given. False where the platform cannot tell.
bool PointerButtonHeld();
