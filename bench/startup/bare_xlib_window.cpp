// SPDX-License-Identifier: GPL-3.0-or-later
// The native floor for the start-up benchmark: a plain Xlib window with the
// program's caption and client size that paints itself white on Expose.

#include "generated/designconstants.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <unistd.h>

#include <cstdio>
#include <cstring>

int main()
{
    Display *display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "bare_xlib_window: cannot open the display\n");
        return 1;
    }
    const int screen = DefaultScreen(display);
    // No background, as a Qt window has none: the server paints nothing, so the
    // first drawing into the window is the program's own.
    XSetWindowAttributes attributes{};
    attributes.background_pixmap = None;
    attributes.event_mask = ExposureMask;
    const Window window = XCreateWindow(display, RootWindow(display, screen), 120, 40, 534, 409,
                                        0, CopyFromParent, InputOutput, CopyFromParent,
                                        CWBackPixmap | CWEventMask, &attributes);

    const char *const caption = design::Caption;
    const auto *bytes = reinterpret_cast<const unsigned char *>(caption);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_NAME", False), utf8, 8,
                    PropModeReplace, bytes, int(std::strlen(caption)));
    XChangeProperty(display, window, XA_WM_NAME, utf8, 8, PropModeReplace, bytes,
                    int(std::strlen(caption)));
    const long pid = getpid();
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_PID", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char *>(&pid), 1);
    Atom deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
    XSetWMProtocols(display, window, &deleteWindow, 1);

    GC gc = XCreateGC(display, window, 0, nullptr);
    XSetForeground(display, gc, WhitePixel(display, screen));
    XMapWindow(display, window);

    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == Expose) {
            XFillRectangle(display, window, gc, event.xexpose.x, event.xexpose.y,
                           unsigned(event.xexpose.width), unsigned(event.xexpose.height));
        } else if (event.type == ClientMessage
                   && Atom(event.xclient.data.l[0]) == deleteWindow) {
            break;
        }
    }
    XFreeGC(display, gc);
    XDestroyWindow(display, window);
    XCloseDisplay(display);
    return 0;
}
