// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Makes the drill's window and its cards readable, and playable, with a screen
// reader. Like the toolkit's, an interface is built when Qt is first asked for
// it and holds nothing but its object. Installing it again changes nothing.
void InstallForm1Accessibility();
