#pragma once

#include <QByteArray>
#include <QList>
#include <QRgb>
#include <QSize>
#include <QString>

// The chunk structure of a PNG file, read byte by byte instead of through Qt,
// so that a test sees exactly which chunks the file holds.
struct PngChunks
{
    QSize size;
    int bitDepth = 0;
    int colourType = 0;
    bool interlaced = false;
    QList<QRgb> palette;            // PLTE, opaque colours
    QByteArray alphas;              // tRNS: an alpha for each palette entry it covers
    QList<QByteArray> kinds;        // every chunk's type, in file order
    qsizetype bytesAfterEnd = 0;
    QString error;                  // empty when the file was read up to IEND

    static PngChunks parse(const QByteArray &bytes);
};
