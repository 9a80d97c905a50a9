// SPDX-License-Identifier: GPL-3.0-or-later
// xshot: reads real pixels off the X screen.
//
//     xshot [--window ID [--frame | --drawn]] [--rect X Y W H] OUT.png
//     xshot [--window ID [--frame | --drawn]] --pixel X Y [--pixel X Y ...]
//
// Without --window the root window (the whole screen) is read; with it, the part of
// the screen the window covers (with --frame, its window manager frame), as it is
// seen, whatever lies on top of it. With --drawn the window itself is read instead
// of the screen: under a compositing manager, what its program last drew, which the
// compositor shows once it repaints. --rect narrows that to a rectangle and --pixel
// prints "R G B" (decimal) for each point, both in the coordinates of the chosen
// window.

// Qt first: Xlib's macros (Status, None, Bool) break Qt's headers.
#include <QImage>
#include <QString>

#include "netwm.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Rect
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

struct Options
{
    std::optional<Window> window;
    bool frame = false;
    bool drawn = false;
    std::optional<Rect> rect;
    std::vector<std::pair<int, int>> pixels;
    std::string output;
};

[[noreturn]] void usage(const char *message)
{
    std::fprintf(stderr,
                 "xshot: %s\n"
                 "usage: xshot [--window ID [--frame | --drawn]] [--rect X Y W H] OUT.png\n"
                 "       xshot [--window ID [--frame | --drawn]] --pixel X Y [--pixel X Y ...]\n",
                 message);
    std::exit(2);
}

int number(const char *text)
{
    char *end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0')
        usage("a coordinate is not a number");
    return int(value);
}

Options parseOptions(int argc, char **argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const int left = argc - i - 1;
        if (arg == "--window" && left >= 1) {
            options.window = netwm::parseWindowId(argv[++i]);
            if (!options.window)
                usage("--window needs a window id");
        } else if (arg == "--frame") {
            options.frame = true;
        } else if (arg == "--drawn") {
            options.drawn = true;
        } else if (arg == "--rect" && left >= 4) {
            options.rect = Rect{number(argv[i + 1]), number(argv[i + 2]), number(argv[i + 3]),
                                number(argv[i + 4])};
            i += 4;
        } else if (arg == "--pixel" && left >= 2) {
            options.pixels.emplace_back(number(argv[i + 1]), number(argv[i + 2]));
            i += 2;
        } else if (!arg.empty() && arg[0] == '-') {
            usage(("unknown option or missing value: " + arg).c_str());
        } else if (options.output.empty()) {
            options.output = arg;
        } else {
            usage("more than one output file");
        }
    }
    if (options.pixels.empty() == options.output.empty())
        usage("give either an output file or --pixel");
    if ((options.frame || options.drawn) && !options.window)
        usage("--frame and --drawn need --window");
    if (options.frame && options.drawn)
        usage("give --frame or --drawn, not both");
    return options;
}

// The window's rectangle in root coordinates.
std::optional<Rect> screenRect(Display *display, Window window)
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes))
        return std::nullopt;
    int x = 0;
    int y = 0;
    Window child = None;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
    // The frame's border belongs to what the user sees of a frame.
    const int border = attributes.border_width;
    return Rect{x - border, y - border, attributes.width + 2 * border,
                attributes.height + 2 * border};
}

int channel(unsigned long pixel, unsigned long mask)
{
    if (mask == 0)
        return 0;
    int shift = 0;
    while (((mask >> shift) & 1) == 0)
        ++shift;
    const unsigned long value = (pixel & mask) >> shift;
    const unsigned long maximum = mask >> shift;
    return int(value * 255 / maximum);
}

// What is read: the root window (the screen) or, with --drawn, the window itself.
struct Source
{
    Window window = None;
    int width = 0;
    int height = 0;
};

Source sourceOf(Display *display, const Options &options)
{
    if (!options.drawn)
        return {DefaultRootWindow(display), DisplayWidth(display, DefaultScreen(display)),
                DisplayHeight(display, DefaultScreen(display))};
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, *options.window, &attributes)) {
        std::fprintf(stderr, "xshot: no window 0x%lx\n", *options.window);
        std::exit(1);
    }
    return {*options.window, attributes.width, attributes.height};
}

// Reads the rectangle of the source; parts outside it stay black.
QImage grab(Display *display, const Source &source, const Rect &rect)
{
    QImage image(rect.width, rect.height, QImage::Format_RGB32);
    image.fill(Qt::black);
    const int x0 = std::max(rect.x, 0);
    const int y0 = std::max(rect.y, 0);
    const int x1 = std::min(rect.x + rect.width, source.width);
    const int y1 = std::min(rect.y + rect.height, source.height);
    if (x1 <= x0 || y1 <= y0)
        return image;
    XImage *ximage = XGetImage(display, source.window, x0, y0, unsigned(x1 - x0),
                               unsigned(y1 - y0), AllPlanes, ZPixmap);
    if (ximage == nullptr) {
        const bool screen = source.window == DefaultRootWindow(display);
        std::fprintf(stderr, "xshot: cannot read the %s\n", screen ? "screen" : "window");
        std::exit(1);
    }
    for (int y = 0; y < ximage->height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y0 - rect.y + y));
        for (int x = 0; x < ximage->width; ++x) {
            const unsigned long pixel = XGetPixel(ximage, x, y);
            line[x0 - rect.x + x] = qRgb(channel(pixel, ximage->red_mask),
                                         channel(pixel, ximage->green_mask),
                                         channel(pixel, ximage->blue_mask));
        }
    }
    XDestroyImage(ximage);
    return image;
}

Rect chosenArea(Display *display, const Options &options, const Source &source)
{
    Rect area{0, 0, source.width, source.height};
    if (options.window && !options.drawn) {
        const Window window = options.frame
                                  ? netwm::topLevelAncestor(display, *options.window)
                                  : *options.window;
        const auto rect = screenRect(display, window);
        if (!rect) {
            std::fprintf(stderr, "xshot: no window 0x%lx\n", *options.window);
            std::exit(1);
        }
        area = *rect;
    }
    if (options.rect)
        area = Rect{area.x + options.rect->x, area.y + options.rect->y, options.rect->width,
                    options.rect->height};
    if (area.width <= 0 || area.height <= 0) {
        std::fprintf(stderr, "xshot: the area is empty\n");
        std::exit(1);
    }
    return area;
}

void printPixels(Display *display, const Source &source, const Rect &area,
                 const std::vector<std::pair<int, int>> &pixels)
{
    for (const auto &[x, y] : pixels) {
        const QRgb rgb = grab(display, source, Rect{area.x + x, area.y + y, 1, 1}).pixel(0, 0);
        std::printf("%d %d %d\n", qRed(rgb), qGreen(rgb), qBlue(rgb));
    }
}

} // namespace

int main(int argc, char **argv)
{
    const Options options = parseOptions(argc, argv);
    Display *display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "xshot: cannot open the display\n");
        return 1;
    }
    const Source source = sourceOf(display, options);
    const Rect area = chosenArea(display, options, source);
    int status = 0;
    if (!options.pixels.empty()) {
        printPixels(display, source, area, options.pixels);
    } else if (!grab(display, source, area).save(QString::fromStdString(options.output), "PNG")) {
        std::fprintf(stderr, "xshot: cannot write %s\n", options.output.c_str());
        status = 1;
    }
    XCloseDisplay(display);
    return status;
}
