// SPDX-License-Identifier: GPL-3.0-or-later
// inkstats: what the dark pixels of a picture of one line of text show.
//
//     inkstats IMAGE.png
//
// Prints three lines: "height H", the rows from the topmost to the lowest ink;
// "glyphs N", the runs of columns with ink (a glyph each, unless two touch);
// and "shapes M", how many of those runs differ in their ink. Text in a face
// that lacks its letters comes out as a row of one default glyph over and
// over: many glyphs, one shape.

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QSet>

#include <algorithm>
#include <cstdio>

namespace {

// The core of a stroke of dark text, darker than a frame's gray.
bool IsInk(QRgb pixel)
{
    return qRed(pixel) < 100 && qGreen(pixel) < 100 && qBlue(pixel) < 100;
}

bool ColumnHasInk(const QImage &image, int x)
{
    for (int y = 0; y < image.height(); ++y) {
        if (IsInk(image.pixel(x, y)))
            return true;
    }
    return false;
}

// A run's ink, rows from its own topmost ink to its lowest, as bytes.
QByteArray InkOf(const QImage &image, int left, int right)
{
    int top = image.height();
    int bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = left; x <= right; ++x) {
            if (IsInk(image.pixel(x, y))) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    QByteArray ink = QByteArray::number(right - left + 1) + ':';
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x)
            ink += IsInk(image.pixel(x, y)) ? '#' : '.';
    }
    return ink;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: inkstats IMAGE.png\n");
        return 2;
    }
    const QImage image = QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_RGB32);
    if (image.isNull()) {
        std::fprintf(stderr, "inkstats: cannot read %s\n", argv[1]);
        return 1;
    }
    int top = image.height();
    int bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (IsInk(image.pixel(x, y))) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    int glyphs = 0;
    QSet<QByteArray> shapes;
    for (int x = 0; x < image.width(); ++x) {
        if (!ColumnHasInk(image, x))
            continue;
        const int left = x;
        while (x + 1 < image.width() && ColumnHasInk(image, x + 1))
            ++x;
        ++glyphs;
        shapes.insert(InkOf(image, left, x));
    }
    std::printf("height %d\nglyphs %d\nshapes %d\n", bottom < top ? 0 : bottom - top + 1, glyphs,
                int(shapes.size()));
    return 0;
}
