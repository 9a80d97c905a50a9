#pragma once

// Makes the drill's window and its cards readable, and playable, with a screen
// reader. Like the toolkit's, the interfaces are built only when an assistive
// technology reads the window.
void InstallForm1Accessibility();
