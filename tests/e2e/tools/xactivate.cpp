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

#include "windowreader.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <exception>
#include <string>

namespace {

constexpr uint32_t IconicState = 3;
constexpr uint32_t PingMark = 0x7e57;

// The server's time now: that of a change this client makes to its own window.
xcb_timestamp_t serverTime(WindowReader &reader)
{
    xcb_connection_t *connection = reader.connection();
    const xcb_window_t own = xcb_generate_id(connection);
    const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(connection, 0, own, reader.root(), 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &mask);
    xcb_change_property(connection, XCB_PROP_MODE_APPEND, own, reader.atom("_XACTIVATE_TIME"), XCB_ATOM_STRING, 8,
                        0, nullptr);
    xcb_flush(connection);
    xcb_timestamp_t time = XCB_CURRENT_TIME;
    while (const WindowReader::Event event = reader.nextEvent()) {
        if (WindowReader::typeOf(*event) == XCB_PROPERTY_NOTIFY) {
            time = reinterpret_cast<const xcb_property_notify_event_t &>(*event).time;
            break;
        }
    }
    xcb_destroy_window(connection, own);
    return time;
}

// Runs the command to its end; false when it could not be run or failed.
bool run(char **command)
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

// Prints each window the program asks to be minimised until it answers the ping.
bool printMinimisedUntilPong(WindowReader &reader, xcb_window_t programWindow)
{
    const xcb_atom_t changeState = reader.atom("WM_CHANGE_STATE");
    const xcb_atom_t ping = reader.ewmh()->_NET_WM_PING;
    reader.sendProtocol(programWindow, ping, PingMark, programWindow);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        const WindowReader::Event event = reader.polledEvent();
        if (!event) {
            pollfd fd{xcb_get_file_descriptor(reader.connection()), POLLIN, 0};
            poll(&fd, 1, 100);
            continue;
        }
        if (WindowReader::typeOf(*event) != XCB_CLIENT_MESSAGE)
            continue;
        const auto &message = reinterpret_cast<const xcb_client_message_event_t &>(*event);
        if (message.type == changeState && message.data.data32[0] == IconicState)
            std::printf("%s\n", WindowReader::idText(message.window).c_str());
        if (message.type == reader.ewmh()->WM_PROTOCOLS && message.data.data32[0] == ping
            && message.data.data32[1] == PingMark)
            return true;
    }
    std::fprintf(stderr, "xactivate: the program never answered the ping\n");
    return false;
}

int activate(const std::string &mode, xcb_window_t programWindow, xcb_window_t window, char **command)
{
    WindowReader reader;
    const xcb_timestamp_t time = mode == "--click" ? serverTime(reader) : XCB_CURRENT_TIME;
    // The program asks the window manager through the root's substructure, and
    // Qt answers a ping through the root's structure.
    reader.selectEvents(reader.root(), XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_STRUCTURE_NOTIFY);
    if (mode != "--") {
        xcb_ewmh_request_change_active_window(reader.ewmh(), reader.screenNumber(), window,
                                              XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER, time, XCB_NONE);
    } else {
        // Selected before the command runs, so that nothing the program asks in
        // answer goes unseen.
        reader.sync();
        if (!run(command)) {
            std::fprintf(stderr, "xactivate: %s failed\n", command[0]);
            return 1;
        }
    }
    return printMinimisedUntilPong(reader, programWindow) ? 0 : 1;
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
    const auto programWindow = WindowReader::parseId(argv[1]);
    const auto window = asks ? WindowReader::parseId(argv[3]) : programWindow;
    if (!programWindow || !window) {
        std::fprintf(stderr, "xactivate: not a window id\n");
        return 2;
    }
    try {
        return activate(mode, *programWindow, *window, argv + 3);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "xactivate: %s\n", error.what());
        return 1;
    }
}
