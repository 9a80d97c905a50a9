// SPDX-License-Identifier: GPL-3.0-or-later
// sizewatch: writes a window's size as WIDTHxHEIGHT, once at start and again at
// every change of it, one line each, flushed at once, so that a test can count
// how often a window changed its size while something went on. It ends when the
// window is destroyed, or when it is ended.
//
//     sizewatch WINDOW-ID

#include "windowreader.h"

#include <cstdio>
#include <exception>
#include <stdexcept>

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

void watch(WindowReader &reader, xcb_window_t window)
{
    // Selected before the first reading, so that no change falls between them.
    reader.selectEvents(window, XCB_EVENT_MASK_STRUCTURE_NOTIFY);
    const WindowReader::Box box = reader.geometry(window);
    Size last{box.width, box.height};
    write(last);
    // The window manager's synthetic notifications of a move carry the size
    // too: only a size unlike the last one is a change.
    for (;;) {
        const WindowReader::Event event = reader.nextEvent();
        const uint8_t type = event ? WindowReader::typeOf(*event) : 0;
        if (type == 0)
            throw std::runtime_error("an X error, or the connection broke");
        if (type == XCB_DESTROY_NOTIFY)
            return;
        if (type != XCB_CONFIGURE_NOTIFY)
            continue;
        const auto &configure = reinterpret_cast<const xcb_configure_notify_event_t &>(*event);
        const Size size{configure.width, configure.height};
        if (size == last)
            continue;
        last = size;
        write(last);
    }
}

} // namespace

int main(int argc, char **argv)
{
    const auto window = argc == 2 ? WindowReader::parseId(argv[1]) : std::nullopt;
    if (!window) {
        std::fprintf(stderr, "usage: sizewatch WINDOW-ID\n");
        return 2;
    }
    try {
        WindowReader reader;
        watch(reader, *window);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "sizewatch: the window cannot be watched: %s\n", error.what());
        return 1;
    }
    return 0;
}
