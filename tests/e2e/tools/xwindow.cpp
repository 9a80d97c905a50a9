// SPDX-License-Identifier: GPL-3.0-or-later
// xwindow: prints one thing the X server or the window manager says of a window,
// in a form a shell compares as it is. Window ids are written 0x-hexadecimal, one
// per line where there are several; a property the window lacks prints nothing.
//
//     xwindow geometry WINDOW         X Y WIDTH HEIGHT (outer corner on the screen, inner size)
//     xwindow frame WINDOW            its ancestor that is a child of the root (its frame)
//     xwindow frame-extents WINDOW    LEFT RIGHT TOP BOTTOM (0 0 0 0 where none are set)
//     xwindow shape-extents WINDOW    WIDTHxHEIGHT+X+Y of its bounding shape
//     xwindow size-hints WINDOW       MINIMUM MAXIMUM, each WIDTHxHEIGHT or "none"
//     xwindow states WINDOW           the atoms of _NET_WM_STATE
//     xwindow types WINDOW            the atoms of _NET_WM_WINDOW_TYPE
//     xwindow transient-for WINDOW    the window it is transient for
//     xwindow pid WINDOW              _NET_WM_PID
//     xwindow name WINDOW             _NET_WM_NAME;  wm-name: WM_NAME;  class: WM_CLASS's class
//     xwindow icon-count WINDOW       how many pictures _NET_WM_ICON holds
//     xwindow user-time WINDOW        _NET_WM_USER_TIME (from its user time window if it has one)
//     xwindow map-state WINDOW        IsUnMapped, IsUnviewable or IsViewable
//     xwindow wm-state WINDOW         Withdrawn, Normal or Iconic (ICCCM WM_STATE)
//     xwindow tree [WINDOW]           every window below WINDOW (the root)
//     xwindow client-list [--stacking]  _NET_CLIENT_LIST (_STACKING)
//     xwindow active                  _NET_ACTIVE_WINDOW
//     xwindow focus-in WINDOW         exit code 0 when the keyboard focus is in WINDOW or
//                                     a window below it, 1 when it is elsewhere
//     xwindow find-by-name [--all] NAME  viewable windows (--all: any) whose _NET_WM_NAME,
//                                     or WM_NAME where it has none, is NAME
//     xwindow find-by-pid PID         every window below the root whose _NET_WM_PID is PID
//
// Exit codes: 0 read, 1 "no" (focus-in), 2 a wrong command line, 3 the window
// does not exist (any more), 4 no display or another X error.

#include "windowreader.h"

#include <charconv>
#include <cstdint>
#include <exception>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace {

constexpr int ExitNo = 1;
constexpr int ExitUsage = 2;
constexpr int ExitGone = 3;
constexpr int ExitError = 4;

using Window = xcb_window_t;

void printLines(const std::vector<std::string> &lines)
{
    for (const auto &line : lines)
        std::cout << line << '\n';
}

void printWindows(const std::vector<Window> &windows)
{
    for (const Window window : windows)
        std::cout << WindowReader::idText(window) << '\n';
}

template<typename Value>
void printIfSet(const std::optional<Value> &value)
{
    if (value)
        std::cout << *value << '\n';
}

std::string sizeText(const std::optional<WindowReader::Size> &size)
{
    return size ? std::to_string(size->width) + "x" + std::to_string(size->height) : "none";
}

// The windows below the root that ACCEPTS takes. One reader asks of them all: a
// shell loop would start a process per window, and a desktop has hundreds.
std::vector<Window> windowsWhere(WindowReader &reader, const std::function<bool(Window)> &accepts)
{
    std::vector<Window> taken;
    for (const Window window : reader.descendants(reader.root())) {
        try {
            if (accepts(window))
                taken.push_back(window);
        } catch (const WindowReader::WindowGone &) {
            // Destroyed since the tree was read.
        }
    }
    return taken;
}

std::vector<Window> windowsNamed(WindowReader &reader, const std::string &name, bool viewableOnly)
{
    return windowsWhere(reader, [&](Window window) {
        return reader.name(window) == name && (!viewableOnly || reader.viewable(window));
    });
}

std::optional<uint32_t> parsePid(const std::string &text)
{
    uint32_t pid = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), pid);
    if (error != std::errc() || end != text.data() + text.size() || pid == 0)
        return std::nullopt;
    return pid;
}

std::vector<Window> windowsOfProcess(WindowReader &reader, uint32_t pid)
{
    return windowsWhere(reader, [&](Window window) { return reader.pid(window) == pid; });
}

bool focusIsIn(WindowReader &reader, Window window)
{
    const Window focus = reader.inputFocus();
    if (focus == XCB_NONE || focus == XCB_INPUT_FOCUS_POINTER_ROOT || focus == reader.root())
        return false;
    for (const Window ancestor : reader.ancestors(focus)) {
        if (ancestor == window)
            return true;
    }
    return false;
}

void printBox(const WindowReader::Box &box)
{
    std::cout << box.x << ' ' << box.y << ' ' << box.width << ' ' << box.height << '\n';
}

void printExtents(const WindowReader::Extents &extents)
{
    std::cout << extents.left << ' ' << extents.right << ' ' << extents.top << ' ' << extents.bottom << '\n';
}

void printShape(const WindowReader::Box &box)
{
    std::cout << box.width << 'x' << box.height << '+' << box.x << '+' << box.y << '\n';
}

void printSizeHints(const WindowReader::SizeHints &hints)
{
    std::cout << sizeText(hints.minimum) << ' ' << sizeText(hints.maximum) << '\n';
}

void printWindowIfSet(const std::optional<Window> &window)
{
    if (window)
        std::cout << WindowReader::idText(*window) << '\n';
}

void printTextIfSet(const std::string &text)
{
    if (!text.empty())
        std::cout << text << '\n';
}

// The commands on one window, each printing what it reads.
using WindowCommand = std::function<void(WindowReader &, Window)>;

const std::map<std::string, WindowCommand> &windowCommands()
{
    using R = WindowReader;
    static const std::map<std::string, WindowCommand> commands = {
        {"geometry", [](R &r, Window w) { printBox(r.geometry(w)); }},
        {"frame", [](R &r, Window w) { std::cout << WindowReader::idText(r.ancestors(w).back()) << '\n'; }},
        {"frame-extents", [](R &r, Window w) { printExtents(r.frameExtents(w)); }},
        {"shape-extents", [](R &r, Window w) { printShape(r.shapeExtents(w)); }},
        {"size-hints", [](R &r, Window w) { printSizeHints(r.sizeHints(w)); }},
        {"states", [](R &r, Window w) { printLines(r.states(w)); }},
        {"types", [](R &r, Window w) { printLines(r.windowTypes(w)); }},
        {"transient-for", [](R &r, Window w) { printWindowIfSet(r.transientFor(w)); }},
        {"pid", [](R &r, Window w) { printIfSet(r.pid(w)); }},
        {"name", [](R &r, Window w) { printIfSet(r.netName(w)); }},
        {"wm-name", [](R &r, Window w) { printIfSet(r.wmName(w)); }},
        {"class", [](R &r, Window w) { printIfSet(r.wmClass(w)); }},
        {"icon-count", [](R &r, Window w) { std::cout << r.iconCount(w) << '\n'; }},
        {"user-time", [](R &r, Window w) { printIfSet(r.userTime(w)); }},
        {"map-state", [](R &r, Window w) { std::cout << r.mapState(w) << '\n'; }},
        {"wm-state", [](R &r, Window w) { printTextIfSet(r.wmState(w)); }},
        {"tree", [](R &r, Window w) { printWindows(r.descendants(w)); }},
    };
    return commands;
}

int usage()
{
    std::cerr << "usage: xwindow COMMAND [WINDOW | NAME | PID | --stacking] (see xwindow.cpp)\n";
    return ExitUsage;
}

// The commands that take no window, or a name.
bool ranOnTheScreen(WindowReader &reader, const std::vector<std::string> &args)
{
    const std::string &command = args[0];
    if (command == "client-list" && (args.size() == 1 || (args.size() == 2 && args[1] == "--stacking")))
        printWindows(reader.clientList(args.size() == 2));
    else if (command == "active" && args.size() == 1)
        printWindowIfSet(reader.activeWindow());
    else if (command == "tree" && args.size() == 1)
        printWindows(reader.descendants(reader.root()));
    else if (command == "find-by-name" && args.size() == 2)
        printWindows(windowsNamed(reader, args[1], true));
    else if (command == "find-by-name" && args.size() == 3 && args[1] == "--all")
        printWindows(windowsNamed(reader, args[2], false));
    else if (command == "find-by-pid" && args.size() == 2 && parsePid(args[1]))
        printWindows(windowsOfProcess(reader, *parsePid(args[1])));
    else
        return false;
    return true;
}

int run(const std::vector<std::string> &args)
{
    WindowReader reader;
    if (ranOnTheScreen(reader, args))
        return 0;
    const auto found = windowCommands().find(args[0]);
    if ((found == windowCommands().end() && args[0] != "focus-in") || args.size() != 2)
        return usage();
    const auto window = WindowReader::parseId(args[1]);
    if (!window) {
        std::cerr << "xwindow: not a window id: " << args[1] << '\n';
        return ExitUsage;
    }
    if (args[0] == "focus-in")
        return focusIsIn(reader, *window) ? 0 : ExitNo;
    found->second(reader, *window);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2)
        return usage();
    try {
        return run(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const WindowReader::WindowGone &gone) {
        std::cerr << "xwindow: " << gone.what() << '\n';
        return ExitGone;
    } catch (const std::exception &error) {
        std::cerr << "xwindow: " << error.what() << '\n';
        return ExitError;
    }
}
