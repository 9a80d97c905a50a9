// SPDX-License-Identifier: GPL-3.0-or-later
// xclose: closes a window the way a taskbar does, by asking the window manager
// (_NET_CLOSE_WINDOW), or with --delete by sending the window WM_DELETE_WINDOW
// itself, as the caption's close button makes the window manager do.
//
//     xclose [--delete] WINDOW-ID

#include "netwm.h"

#include <X11/Xlib.h>

#include <cstdio>
#include <cstring>


int main(int argc, char **argv)
{
    const bool direct = argc == 3 && std::strcmp(argv[1], "--delete") == 0;
    if (argc != 2 && !direct) {
        std::fprintf(stderr, "usage: xclose [--delete] WINDOW-ID\n");
        return 2;
    }
    const auto window = netwm::parseWindowId(argv[argc - 1]);
    if (!window) {
        std::fprintf(stderr, "xclose: not a window id: %s\n", argv[argc - 1]);
        return 2;
    }
    Display *display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "xclose: cannot open the display\n");
        return 1;
    }
    if (direct)
        netwm::sendDeleteWindow(display, *window);
    else
        netwm::requestClose(display, *window);
    XSync(display, False);
    XCloseDisplay(display);
    return 0;
}
