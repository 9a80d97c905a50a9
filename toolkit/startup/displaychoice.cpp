// SPDX-License-Identifier: GPL-3.0-or-later
#include "displaychoice.h"

#include <QtGlobal>

#include <cstdio>

namespace {

// Qt reads "xcb" with options after a colon as the xcb platform too.
bool NamesX11(const QByteArray &platform)
{
    return platform == "xcb" || platform.startsWith("xcb:");
}

} // namespace

// Reads nothing but its argument, so PrepareDisplay must fill in the whole situation first.
DisplayChoice ChooseDisplay(const DisplaySituation &situation)
{
    if (!situation.chosenPlatform.isEmpty()) {
        // A chosen "xcb" without a server gives NoDisplay, while "offscreen" goes through to Qt
        // whatever x11Reachable says.
        const bool x11Missing = NamesX11(situation.chosenPlatform) && !situation.x11Reachable;
        return x11Missing ? DisplayChoice::NoDisplay : DisplayChoice::AsQtChooses;
    }
    if (situation.x11Reachable)
        return situation.waylandSession ? DisplayChoice::X11 : DisplayChoice::AsQtChooses;
    return situation.waylandSession ? DisplayChoice::AsQtChooses : DisplayChoice::NoDisplay;
}

#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)

#include <xcb/xcb.h>

namespace {

bool X11Reachable()
{
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    // xcb_connect returns a connection object even when it fails, so the error state tells the
    // outcome and the disconnect is due either way.
    const bool reachable = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return reachable;
}

} // namespace

bool PrepareDisplay()
{
    DisplaySituation situation;
    situation.chosenPlatform = qgetenv("QT_QPA_PLATFORM");
    situation.waylandSession = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        || qgetenv("XDG_SESSION_TYPE") == "wayland";
    // Only the xcb platform needs the X server; another chosen one is Qt's to open.
    const bool needsX11 = situation.chosenPlatform.isEmpty() || NamesX11(situation.chosenPlatform);
    // False can also mean not tried: with "wayland" chosen no connection is made, and
    // ChooseDisplay does not look at the field then.
    situation.x11Reachable = needsX11 && X11Reachable();

    switch (ChooseDisplay(situation)) {
    case DisplayChoice::AsQtChooses:
        return true;
    case DisplayChoice::X11:
        // Reached only with no platform chosen, so no choice of the user is overwritten. Qt reads
        // the variable when the application object is built.
        qputenv("QT_QPA_PLATFORM", "xcb");
        return true;
    case DisplayChoice::NoDisplay:
        break;
    }
    // DISPLAY only decides the wording; an empty value counts as not set.
    const QByteArray display = qgetenv("DISPLAY");
    if (display.isEmpty())
        std::fputs("Priznak5: no display could be opened: DISPLAY is not set\n", stderr);
    else
        std::fprintf(stderr, "Priznak5: no display could be opened: no X server answers at %s\n",
                     display.constData());
    return false;
}

#else

bool PrepareDisplay()
{
    return true;
}

#endif
