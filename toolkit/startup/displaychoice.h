// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

// What the program opens its window on, decided before Qt starts: Qt ends the
// process with an abort when its platform cannot start, and on a Wayland
// desktop it would pick Wayland, where a window can neither place itself nor
// stay on top, while the desktop's X server (XWayland) keeps both.
struct DisplaySituation {
    QByteArray chosenPlatform; // QT_QPA_PLATFORM: empty unless the user chose one
    bool waylandSession = false; // WAYLAND_DISPLAY, or a session of type wayland
    bool x11Reachable = false; // an X server accepts a connection
};

enum class DisplayChoice {
    AsQtChooses, // the user's choice, or the one platform there is
    X11, // the X server, although Qt would take Wayland
    NoDisplay, // nothing to open a window on
};

DisplayChoice ChooseDisplay(const DisplaySituation &situation);

// Reads the situation, asks for the xcb platform where the program needs it, and
// says on stderr why not when no display can be opened: the caller then ends
// with code 1.
bool PrepareDisplay();
