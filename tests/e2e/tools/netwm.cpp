// SPDX-License-Identifier: GPL-3.0-or-later
#include "netwm.h"

#include <X11/Xatom.h>

#include <cerrno>
#include <cstdlib>

namespace netwm {

namespace {

// The property's raw bytes, whatever its type; 8-bit formats only.
std::optional<std::string> textProperty(Display *display, Window window, Atom property)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char *data = nullptr;
    // The length counts 32-bit units, so at most 16384 bytes come back; a longer value is cut
    // there.
    const int status = XGetWindowProperty(display, window, property, 0, 4096, False,
                                          AnyPropertyType, &type, &format, &count,
                                          &remaining, &data);
    std::optional<std::string> text;
    // An absent property leaves the type None and gives nullopt, while one that is present but
    // empty gives an empty string.
    if (status == Success && type != None && format == 8 && data != nullptr)
        text = std::string(reinterpret_cast<const char *>(data), count);
    if (data != nullptr)
        XFree(data);
    return text;
}

// Fills the first two of the five data longs; the value initialization leaves the others zero.
XEvent clientMessage(Display *display, Window window, const char *type, long first, long second)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, type, False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = first;
    event.xclient.data.l[1] = second;
    return event;
}

} // namespace

std::optional<long> windowPid(Display *display, Window window)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char *data = nullptr;
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    // With a type other than CARDINAL the server reports the actual type but returns no data, so
    // the check below fails.
    const int status = XGetWindowProperty(display, window, pidAtom, 0, 1, False,
                                          XA_CARDINAL, &type, &format, &count,
                                          &remaining, &data);
    std::optional<long> pid;
    // Xlib hands out 32-bit properties as longs.
    if (status == Success && type == XA_CARDINAL && format == 32 && count == 1)
        pid = *reinterpret_cast<const long *>(data);
    if (data != nullptr)
        XFree(data);
    return pid;
}

std::optional<std::string> windowName(Display *display, Window window)
{
    // Falls through when the property is absent or not in 8-bit format; an empty _NET_WM_NAME
    // still counts as the name.
    if (auto name = textProperty(display, window, XInternAtom(display, "_NET_WM_NAME", False)))
        return name;
    return textProperty(display, window, XA_WM_NAME);
}

Window topLevelAncestor(Display *display, Window window)
{
    Window current = window;
    // Climbs one parent per round: for a client inside a frame, the first round moves to the frame
    // and the second finds the root as its parent and returns the frame. The root itself has no
    // parent and is returned as is.
    for (;;) {
        Window root = None;
        Window parent = None;
        Window *children = nullptr;
        unsigned int childCount = 0;
        // If a query fails midway, the last window reached is the answer.
        if (!XQueryTree(display, current, &root, &parent, &children, &childCount))
            return current;
        if (children != nullptr)
            XFree(children);
        if (parent == root || parent == None)
            return current;
        current = parent;
    }
}

void requestClose(Display *display, Window window)
{
    // Source indication 2: a pager or taskbar asks.
    XEvent event = clientMessage(display, window, "_NET_CLOSE_WINDOW", CurrentTime, 2);
    // Goes to the root, where the window manager listens with these masks; the event's window
    // field says which window to close.
    XSendEvent(display, DefaultRootWindow(display), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XFlush(display);
}

void sendDeleteWindow(Display *display, Window window)
{
    XEvent event = clientMessage(display, window, "WM_PROTOCOLS",
                                 long(XInternAtom(display, "WM_DELETE_WINDOW", False)), CurrentTime);
    // An empty mask delivers the event to the client that created the window, whatever events it
    // selected.
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
}

std::optional<Window> parseWindowId(const std::string &text)
{
    if (text.empty())
        return std::nullopt;
    char *end = nullptr;
    // strtoul reports overflow only through errno and never clears it, so an older error would
    // otherwise reject a good id.
    errno = 0;
    const unsigned long value = std::strtoul(text.c_str(), &end, 0);
    // Trailing characters are refused: "12ab" stops at the a. Zero is refused too, since it equals
    // None.
    if (errno != 0 || end == nullptr || *end != '\0' || value == 0)
        return std::nullopt;
    return static_cast<Window>(value);
}

} // namespace netwm
