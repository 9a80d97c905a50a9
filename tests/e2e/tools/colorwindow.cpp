// SPDX-License-Identifier: GPL-3.0-or-later
// colorwindow: a plain window of one colour, for end-to-end tests that need another
// program's window on the screen (to cover the program's window, to take the
// activation from it, or to check what the tools read).
//
//     colorwindow [--name TEXT] [--geometry WxH+X+Y] [--color RRGGBB]
//
// It paints its colour on every exposure and exits with code 0 when the window
// manager closes it (WM_DELETE_WINDOW).

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Opens one X11 window, fills it with a single colour and waits until it is asked to close.
// parseOptions turns the command line into Options or ends the program through usage; main
// allocates the colour, creates the window, lets setProperties label it, and only then maps it.
// After that the event loop does all the painting, one exposed rectangle at a time, until the
// close request arrives.
struct Options
{
    std::string name = "colorwindow";
    int x = 0;
    int y = 0;
    unsigned width = 200;
    unsigned height = 150;
    unsigned long rgb = 0xff0000;
};

[[noreturn]] void usage(const char *message)
{
    std::fprintf(stderr,
                 "colorwindow: %s\n"
                 "usage: colorwindow [--name TEXT] [--geometry WxH+X+Y] [--color RRGGBB]\n",
                 message);
    // Status 2 marks a usage error, apart from the 1 for a display that cannot be opened.
    std::exit(2);
}

Options parseOptions(int argc, char **argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option given last without its value fails the tests below and ends as an unknown
        // option.
        const bool hasValue = i + 1 < argc;
        if (arg == "--name" && hasValue) {
            options.name = argv[++i];
        } else if (arg == "--geometry" && hasValue) {
            // XParseGeometry writes only the parts it finds and reports them in the mask. For
            // 300x200 the position stays at the default 0, 0.
            const int mask = XParseGeometry(argv[++i], &options.x, &options.y, &options.width,
                                            &options.height);
            // Both size bits must be set; the position may be left out.
            if ((mask & (WidthValue | HeightValue)) != (WidthValue | HeightValue))
                usage("--geometry needs WxH+X+Y");
        } else if (arg == "--color" && hasValue) {
            char *end = nullptr;
            options.rgb = std::strtoul(argv[++i], &end, 16);
            // end stops at the first character that is not hexadecimal, so anything but the
            // terminator there means trailing text. The limit refuses more than 24 bits.
            if (*end != '\0' || options.rgb > 0xffffff)
                usage("--color needs RRGGBB");
        } else {
            usage(("unknown option " + arg).c_str());
        }
    }
    return options;
}

void setProperties(Display *display, Window window, const Options &options)
{
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    const auto *name = reinterpret_cast<const unsigned char *>(options.name.c_str());
    const int length = int(options.name.size());
    // The length is in bytes, as format 8 requires, not in characters.
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_NAME", False), utf8, 8,
                    PropModeReplace, name, length);
    XChangeProperty(display, window, XA_WM_NAME, utf8, 8, PropModeReplace, name, length);
    // Xlib takes format 32 data as an array of long, even where long has 64 bits. Passing a pid_t
    // directly would make it read past the variable.
    const long pid = getpid();
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_PID", False), XA_CARDINAL,
                    32, PropModeReplace, reinterpret_cast<const unsigned char *>(&pid), 1);
    XClassHint classHint{const_cast<char *>("colorwindow"), const_cast<char *>("Colorwindow")};
    XSetClassHint(display, window, &classHint);
    // The position is the user's choice, so the window manager keeps it.
    XSizeHints hints{};
    // These flags tell the window manager that the user asked for this position and size.
    hints.flags = USPosition | USSize;
    hints.x = options.x;
    hints.y = options.y;
    hints.width = int(options.width);
    hints.height = int(options.height);
    XSetWMNormalHints(display, window, &hints);
}

} // namespace

int main(int argc, char **argv)
{
    const Options options = parseOptions(argc, argv);
    Display *display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "colorwindow: cannot open the display\n");
        return 1;
    }
    const int screen = DefaultScreen(display);
    XColor colour{};
    // Xlib wants 16 bits a channel. Multiplying by 257 repeats the byte, so 0xff becomes 0xffff
    // and 0x80 becomes 0x8080.
    colour.red = static_cast<unsigned short>(((options.rgb >> 16) & 0xff) * 257);
    colour.green = static_cast<unsigned short>(((options.rgb >> 8) & 0xff) * 257);
    colour.blue = static_cast<unsigned short>((options.rgb & 0xff) * 257);
    // Fills in colour.pixel, which the graphics context needs further down.
    XAllocColor(display, DefaultColormap(display, screen), &colour);

    // No background: the server paints nothing, every pixel comes from Expose.
    XSetWindowAttributes attributes{};
    attributes.background_pixmap = None;
    // Selected at creation, so the first Expose after mapping is not missed.
    attributes.event_mask = ExposureMask | StructureNotifyMask;
    const Window window = XCreateWindow(display, RootWindow(display, screen), options.x,
                                        options.y, options.width, options.height, 0,
                                        CopyFromParent, InputOutput, CopyFromParent,
                                        CWBackPixmap | CWEventMask, &attributes);
    // Set before mapping, because a window manager reads the name and the hints when the window is
    // mapped.
    setProperties(display, window, options);
    Atom deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
    // Without this protocol a window manager has no message to send and may cut the connection
    // instead.
    XSetWMProtocols(display, window, &deleteWindow, 1);
    GC gc = XCreateGC(display, window, 0, nullptr);
    XSetForeground(display, gc, colour.pixel);
    XMapWindow(display, window);

    for (;;) {
        XEvent event;
        // Flushes the requests still buffered, the mapping included, and then blocks until an
        // event comes.
        XNextEvent(display, &event);
        if (event.type == Expose) {
            // One exposure may arrive as several events, and each fills just its own rectangle.
            XFillRectangle(display, window, gc, event.xexpose.x, event.xexpose.y,
                           unsigned(event.xexpose.width), unsigned(event.xexpose.height));
        } else if (event.type == ClientMessage
                   && Atom(event.xclient.data.l[0]) == deleteWindow) {
            break;
        }
    }
    // The context and the window go first, since both calls need the open display.
    XFreeGC(display, gc);
    XDestroyWindow(display, window);
    XCloseDisplay(display);
    return 0;
}
