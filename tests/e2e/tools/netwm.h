// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <X11/Xlib.h>

#include <optional>
#include <string>

// Small readings and requests of the window manager conventions (EWMH, ICCCM) that
// the end-to-end tools share.
namespace netwm {

// _NET_WM_PID of the window, if it has one.
std::optional<long> windowPid(Display *display, Window window);

// _NET_WM_NAME (UTF-8) of the window, or its WM_NAME when it has none.
std::optional<std::string> windowName(Display *display, Window window);

// The ancestor of the window that is a direct child of the root: the window
// manager's frame, or the window itself when it is not reparented.
Window topLevelAncestor(Display *display, Window window);

// Asks the window manager to close the window, as a taskbar or pager would.
void requestClose(Display *display, Window window);

// Sends the window WM_DELETE_WINDOW, as the window manager does for its close button.
void sendDeleteWindow(Display *display, Window window);

// Parses a window id written in decimal or as 0x-prefixed hexadecimal.
std::optional<Window> parseWindowId(const std::string &text);

} // namespace netwm
