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

#include "windowreader.h"

#include <QImage>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// The coordinate origin depends on the use: the chosen window for Options::rect, the Source for
// the areas passed to grab. x and y may be negative. The size is unchecked until chosenArea
// rejects anything not positive.
struct Rect
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// Once parseOptions returns, exactly one of pixels and output is filled, and frame and drawn are
// never both set, nor either of them without window. The rest of the code dereferences window on
// the strength of that.
struct Options
{
    std::optional<xcb_window_t> window;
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

// The whole text must be one decimal number: an empty argument or "12px" ends the program through
// usage, while "-5" is accepted, since coordinates may lie left of or above the origin.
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
        // How many arguments follow this one. An option with too few values fails its own
        // condition and falls through to the branch for a leading '-': in "xshot --pixel 3" left
        // is 1 where 2 are needed.
        const int left = argc - i - 1;
        if (arg == "--window" && left >= 1) {
            options.window = WindowReader::parseId(argv[++i]);
            if (!options.window)
                usage("--window needs a window id");
        } else if (arg == "--frame") {
            options.frame = true;
        } else if (arg == "--drawn") {
            options.drawn = true;
        } else if (arg == "--rect" && left >= 4) {
            options.rect = Rect{number(argv[i + 1]), number(argv[i + 2]), number(argv[i + 3]),
                                number(argv[i + 4])};
            // Steps over the values just read, so that a negative one is not taken for an option
            // on the next round.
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
    // Equal means both are empty or both are given, and either is an error.
    if (options.pixels.empty() == options.output.empty())
        usage("give either an output file or --pixel");
    if ((options.frame || options.drawn) && !options.window)
        usage("--frame and --drawn need --window");
    if (options.frame && options.drawn)
        usage("give --frame or --drawn, not both");
    return options;
}

[[noreturn]] void noWindow(xcb_window_t window)
{
    std::fprintf(stderr, "xshot: no window %s\n", WindowReader::idText(window).c_str());
    std::exit(1);
}

// The window's rectangle in root coordinates; the frame's border belongs to
// what the user sees of a frame.
Rect screenRect(WindowReader &reader, xcb_window_t window)
{
    const WindowReader::Box box = reader.geometry(window);
    // geometry gives the outer corner but the inner size, so the border is added once for each
    // side: a width of 800 with a border of 2 becomes 804.
    return Rect{box.x, box.y, box.width + 2 * box.border, box.height + 2 * box.border};
}

// What is read: the root window (the screen) or, with --drawn, the window itself.
struct Source
{
    xcb_window_t window = XCB_NONE;
    int width = 0;
    int height = 0;
};

// Fixes the coordinate system the area is expressed in, and the bounds grab clips to. With --drawn
// the size is the inner one, without the border. geometry throws WindowGone for a vanished window,
// which shoot catches.
Source sourceOf(WindowReader &reader, const Options &options)
{
    if (!options.drawn) {
        const xcb_screen_t *screen = reader.ewmh()->screens[reader.screenNumber()];
        return {reader.root(), screen->width_in_pixels, screen->height_in_pixels};
    }
    const WindowReader::Box box = reader.geometry(*options.window);
    return {*options.window, box.width, box.height};
}

// Searches each depth of each screen. The result points into the connection's setup data, so it is
// not to be freed and lasts only as long as the connection.
const xcb_visualtype_t *visualOf(const xcb_setup_t *setup, xcb_visualid_t id)
{
    for (auto screens = xcb_setup_roots_iterator(setup); screens.rem; xcb_screen_next(&screens)) {
        for (auto depths = xcb_screen_allowed_depths_iterator(screens.data); depths.rem; xcb_depth_next(&depths)) {
            for (auto visuals = xcb_depth_visuals_iterator(depths.data); visuals.rem; xcb_visualtype_next(&visuals)) {
                if (visuals.data->visual_id == id)
                    return visuals.data;
            }
        }
    }
    return nullptr;
}

// Needed because depth is not the storage size: pixels of depth 24, for example, are commonly
// stored in 32 bits.
const xcb_format_t *formatOf(const xcb_setup_t *setup, uint8_t depth)
{
    for (auto formats = xcb_setup_pixmap_formats_iterator(setup); formats.rem; xcb_format_next(&formats)) {
        if (formats.data->depth == depth)
            return formats.data;
    }
    return nullptr;
}

// Scales the masked bits to 0..255, whatever their number. With mask 0xf800 the shift is 11 and
// the largest value 31, so a field of 16 gives 16 * 255 / 31 = 131. A mask of 0 has to return
// early, as the loop looks for a set bit.
int channel(uint32_t pixel, uint32_t mask)
{
    if (mask == 0)
        return 0;
    int shift = 0;
    while (((mask >> shift) & 1) == 0)
        ++shift;
    return int(((pixel & mask) >> shift) * 255 / (mask >> shift));
}

// An image of the server's pixel format: its pixels as RGB.
struct ServerImage
{
    // Borrowed from the image reply, which must outlive this object.
    const uint8_t *data = nullptr;
    int bytesPerPixel = 0;
    // Bytes from one row to the next, padding included.
    int stride = 0;
    bool mostSignificantFirst = false;
    const xcb_visualtype_t *visual = nullptr;

    // Coordinates count from the corner of the fetched part, not from that of the requested
    // rectangle.
    QRgb pixel(int x, int y) const
    {
        const uint8_t *bytes = data + y * stride + x * bytesPerPixel;
        // Assembled byte by byte, so the result does not depend on this machine's own byte order.
        // With the least significant byte first, 33 22 11 00 (hex) becomes 0x00112233.
        uint32_t value = 0;
        for (int i = 0; i < bytesPerPixel; ++i)
            value |= uint32_t(bytes[mostSignificantFirst ? bytesPerPixel - 1 - i : i]) << (8 * i);
        return qRgb(channel(value, visual->red_mask), channel(value, visual->green_mask),
                    channel(value, visual->blue_mask));
    }
};

[[noreturn]] void unreadable(WindowReader &reader, const Source &source)
{
    const bool screen = source.window == reader.root();
    std::fprintf(stderr, "xshot: cannot read the %s\n", screen ? "screen" : "window");
    std::exit(1);
}

// Reads the rectangle of the source; parts outside it stay black.
QImage grab(WindowReader &reader, const Source &source, const Rect &rect)
{
    QImage image(rect.width, rect.height, QImage::Format_RGB32);
    image.fill(Qt::black);
    // The server refuses an image request that reaches outside the screen, so only the overlap is
    // asked for. With rect.x = -10, a width of 100 and a source 1920 wide, x0 is 0 and x1 is 90.
    const int x0 = std::max(rect.x, 0);
    const int y0 = std::max(rect.y, 0);
    const int x1 = std::min(rect.x + rect.width, source.width);
    const int y1 = std::min(rect.y + rect.height, source.height);
    if (x1 <= x0 || y1 <= y0)
        return image;
    xcb_connection_t *connection = reader.connection();
    // All planes are requested. Errors are not collected here: a failed request shows only as a
    // null reply, which leaves format and visual null below.
    const WindowReader::Owned<xcb_get_image_reply_t> reply(
        xcb_get_image_reply(connection,
                            xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, source.window, int16_t(x0),
                                          int16_t(y0), uint16_t(x1 - x0), uint16_t(y1 - y0), ~0u),
                            nullptr),
        &std::free);
    const xcb_setup_t *setup = xcb_get_setup(connection);
    const xcb_format_t *format = reply ? formatOf(setup, reply->depth) : nullptr;
    const xcb_visualtype_t *visual = reply ? visualOf(setup, reply->visual) : nullptr;
    // ServerImage::pixel reads whole bytes, so formats that pack several pixels into one byte are
    // turned away.
    if (format == nullptr || visual == nullptr || format->bits_per_pixel % 8 != 0)
        unreadable(reader, source);
    // Rows are padded to a multiple of scanline_pad bits. Three pixels of 24 bits make 72; with a
    // pad of 32 that rounds up to 96 bits, a stride of 12 bytes.
    const int rowBits = (x1 - x0) * format->bits_per_pixel;
    const ServerImage server{xcb_get_image_data(reply.get()), format->bits_per_pixel / 8,
                             (rowBits + format->scanline_pad - 1) / format->scanline_pad * format->scanline_pad / 8,
                             setup->image_byte_order == XCB_IMAGE_ORDER_MSB_FIRST, visual};
    for (int y = 0; y < y1 - y0; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y0 - rect.y + y));
        for (int x = 0; x < x1 - x0; ++x)
            line[x0 - rect.x + x] = server.pixel(x, y);
    }
    return image;
}

// The result is in the source's coordinates, ready for grab. It may reach beyond the source, since
// clipping is left to grab.
Rect chosenArea(WindowReader &reader, const Options &options, const Source &source)
{
    Rect area{0, 0, source.width, source.height};
    // The last ancestor is the one directly below the root, which is the frame. For a window
    // without a frame the list holds just the window, so back() is valid and yields the window
    // itself.
    if (options.window && !options.drawn)
        area = screenRect(reader, options.frame ? reader.ancestors(*options.window).back() : *options.window);
    // Moves the corner and replaces the size: a window at 100,50 with --rect 10 20 30 40 gives
    // 110,70 and 30 by 40. The rectangle is not cut to the window's edges.
    if (options.rect)
        area = Rect{area.x + options.rect->x, area.y + options.rect->y, options.rect->width,
                    options.rect->height};
    if (area.width <= 0 || area.height <= 0) {
        std::fprintf(stderr, "xshot: the area is empty\n");
        std::exit(1);
    }
    return area;
}

// Each point is fetched by a request of its own, so on a changing screen the points may show
// different moments. A point outside the source prints "0 0 0", the black that grab fills in.
void printPixels(WindowReader &reader, const Source &source, const Rect &area,
                 const std::vector<std::pair<int, int>> &pixels)
{
    for (const auto &[x, y] : pixels) {
        const QRgb rgb = grab(reader, source, Rect{area.x + x, area.y + y, 1, 1}).pixel(0, 0);
        std::printf("%d %d %d\n", qRed(rgb), qGreen(rgb), qBlue(rgb));
    }
}

int shoot(const Options &options)
{
    WindowReader reader;
    Source source;
    Rect area;
    // WindowGone can arise only from looking up the window given with --window, so options.window
    // is set in the handler.
    try {
        source = sourceOf(reader, options);
        area = chosenArea(reader, options, source);
    } catch (const WindowReader::WindowGone &) {
        noWindow(*options.window);
    }
    if (!options.pixels.empty()) {
        printPixels(reader, source, area, options.pixels);
    } else if (!grab(reader, source, area).save(QString::fromStdString(options.output), "PNG")) {
        std::fprintf(stderr, "xshot: cannot write %s\n", options.output.c_str());
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    // Stays outside the try block because bad arguments end the program in usage with status 2.
    // Failures at run time, such as a display that cannot be opened, give status 1.
    const Options options = parseOptions(argc, argv);
    try {
        return shoot(options);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "xshot: %s\n", error.what());
        return 1;
    }
}
