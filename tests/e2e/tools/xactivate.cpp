// SPDX-License-Identifier: GPL-3.0-or-later
// xactivate: tells what the program makes of a request to activate a window.
// With --click it asks the window manager to activate WINDOW as a taskbar does
// on a click on the window's button (_NET_ACTIVE_WINDOW from a pager, with the
// click's time: a fresh reading of the server's clock); with --no-time it asks
// the same with no time, as rofi's window list does; after -- it runs COMMAND
// to its end (xdotool windowactivate, wmctrl -a, ...). Then it pings
// PROGRAM-WINDOW (_NET_WM_PING, which Qt answers through the root) and prints
// each window the program asked to be minimised (WM_CHANGE_STATE, iconic)
// before its answer: the program reads the request before the ping, and acts
// on it before it answers.
//
//     xactivate PROGRAM-WINDOW-ID (--click WINDOW-ID | --no-time WINDOW-ID | -- COMMAND...)

#include "netwm.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr long FromPager = 2;
constexpr long IconicState = 3;
constexpr long PingMark = 0x7e57;

// The server's time now: that of a change this client makes to its own window.
Time ServerTime(Display *display)
{
    const Window own = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(display, own, PropertyChangeMask);
    const Atom mark = XInternAtom(display, "_XACTIVATE_TIME", False);
    XChangeProperty(display, own, mark, XA_STRING, 8, PropModeAppend, nullptr, 0);
    XEvent event;
    XWindowEvent(display, own, PropertyChangeMask, &event);
    XDestroyWindow(display, own);
    return event.xproperty.time;
}

void SendToRoot(Display *display, Window window, const char *type, const long (&data)[5])
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, type, False);
    event.xclient.format = 32;
    for (int i = 0; i < 5; ++i)
        event.xclient.data.l[i] = data[i];
    XSendEvent(display, DefaultRootWindow(display), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
}

// Runs the command to its end; false when it could not be run or failed.
bool Run(char **command)
{
    const pid_t child = fork();
    if (child == 0) {
        execvp(command[0], command);
        _exit(127);
    }
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status)
        && WEXITSTATUS(status) == 0;
}

} // namespace

int main(int argc, char **argv)
{
    const std::string mode = argc > 2 ? argv[2] : "";
    const bool asks = (mode == "--click" || mode == "--no-time") && argc == 4;
    if (!asks && !(mode == "--" && argc > 3)) {
        std::fprintf(stderr, "usage: xactivate PROGRAM-WINDOW-ID (--click WINDOW-ID | "
                             "--no-time WINDOW-ID | -- COMMAND...)\n");
        return 2;
    }
    const auto programWindow = netwm::parseWindowId(argv[1]);
    const auto window = asks ? netwm::parseWindowId(argv[3]) : programWindow;
    if (!programWindow || !window) {
        std::fprintf(stderr, "xactivate: not a window id\n");
        return 2;
    }
    Display *display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "xactivate: cannot open the display\n");
        return 1;
    }
    const Window root = DefaultRootWindow(display);
    // The program asks the window manager through the root's substructure, and
    // Qt answers a ping through the root's structure.
    XSelectInput(display, root, SubstructureNotifyMask | StructureNotifyMask);
    const Atom changeState = XInternAtom(display, "WM_CHANGE_STATE", False);
    const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    const Atom ping = XInternAtom(display, "_NET_WM_PING", False);

    if (asks) {
        const long time = mode == "--click" ? long(ServerTime(display)) : CurrentTime;
        SendToRoot(display, *window, "_NET_ACTIVE_WINDOW", {FromPager, time, 0, 0, 0});
    } else {
        // Selected before the command runs, so that nothing the program asks in
        // answer goes unseen.
        XSync(display, False);
        if (!Run(argv + 3)) {
            std::fprintf(stderr, "xactivate: %s failed\n", argv[3]);
            XCloseDisplay(display);
            return 1;
        }
    }
    XEvent pingEvent{};
    pingEvent.xclient.type = ClientMessage;
    pingEvent.xclient.window = *programWindow;
    pingEvent.xclient.message_type = protocols;
    pingEvent.xclient.format = 32;
    pingEvent.xclient.data.l[0] = long(ping);
    pingEvent.xclient.data.l[1] = PingMark;
    pingEvent.xclient.data.l[2] = long(*programWindow);
    XSendEvent(display, *programWindow, False, NoEventMask, &pingEvent);
    XFlush(display);

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        if (!XPending(display)) {
            pollfd fd{ConnectionNumber(display), POLLIN, 0};
            poll(&fd, 1, 100);
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        if (event.type != ClientMessage)
            continue;
        const XClientMessageEvent &message = event.xclient;
        if (message.message_type == changeState && message.data.l[0] == IconicState)
            std::printf("0x%lx\n", message.window);
        if (message.message_type == protocols && Atom(message.data.l[0]) == ping
            && message.data.l[1] == PingMark) {
            XCloseDisplay(display);
            return 0;
        }
    }
    std::fprintf(stderr, "xactivate: the program never answered the ping\n");
    XCloseDisplay(display);
    return 1;
}
