// SPDX-License-Identifier: GPL-3.0-or-later
// sizewatch: writes a window's size as WIDTHxHEIGHT, once at start and again at
// every change of it, one line each, flushed at once, so that a test can count
// how often a window changed its size while something went on. It ends when the
// window is destroyed, or when it is ended.
//
//     sizewatch WINDOW-ID

#include "netwm.h"

#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>

namespace {

struct Size
{
    int width = 0;
    int height = 0;
    bool operator==(const Size &) const = default;
};

void write(const Size &size)
{
    std::printf("%dx%d\n", size.width, size.height);
    std::fflush(stdout);
}

int failed(Display *, XErrorEvent *)
{
    std::fprintf(stderr, "sizewatch: the window cannot be watched\n");
    std::_Exit(1);
}

} // namespace

int main(int argc, char **argv)
{
    const auto window = argc == 2 ? netwm::parseWindowId(argv[1]) : std::nullopt;
    if (!window) {
        std::fprintf(stderr, "usage: sizewatch WINDOW-ID\n");
        return 2;
    }
    Display *display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "sizewatch: cannot open the display\n");
        return 1;
    }
    XSetErrorHandler(failed);
    // Selected before the first reading, so that no change falls between them.
    XSelectInput(display, *window, StructureNotifyMask);
    XWindowAttributes attributes;
    XGetWindowAttributes(display, *window, &attributes);
    Size last{attributes.width, attributes.height};
    write(last);
    // The window manager's synthetic notifications of a move carry the size
    // too: only a size unlike the last one is a change.
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == DestroyNotify)
            break;
        if (event.type != ConfigureNotify)
            continue;
        const Size size{event.xconfigure.width, event.xconfigure.height};
        if (size == last)
            continue;
        last = size;
        write(last);
    }
    XCloseDisplay(display);
    return 0;
}
