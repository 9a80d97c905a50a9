// SPDX-License-Identifier: GPL-3.0-or-later
// xclose: closes a window the way a taskbar does, by asking the window manager
// (_NET_CLOSE_WINDOW), or with --delete by sending the window WM_DELETE_WINDOW
// itself, as the caption's close button makes the window manager do.
//
//     xclose [--delete] WINDOW-ID

#include "windowreader.h"

#include <cstdio>
#include <cstring>
#include <exception>

int main(int argc, char **argv)
{
    const bool direct = argc == 3 && std::strcmp(argv[1], "--delete") == 0;
    if (argc != 2 && !direct) {
        std::fprintf(stderr, "usage: xclose [--delete] WINDOW-ID\n");
        return 2;
    }
    const auto window = WindowReader::parseId(argv[argc - 1]);
    if (!window) {
        std::fprintf(stderr, "xclose: not a window id: %s\n", argv[argc - 1]);
        return 2;
    }
    try {
        WindowReader reader;
        if (direct)
            reader.sendProtocol(*window, reader.atom("WM_DELETE_WINDOW"), XCB_CURRENT_TIME);
        else
            reader.requestClose(*window);
        reader.sync();
    } catch (const std::exception &error) {
        std::fprintf(stderr, "xclose: %s\n", error.what());
        return 1;
    }
    return 0;
}
