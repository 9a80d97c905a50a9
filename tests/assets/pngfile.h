// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QList>
#include <QRgb>
#include <QSize>
#include <QString>

// A PNG file as libpng reads it, not as Qt's decoder presents it, so that a
// test sees the file's own header, colour table and transparency table.
struct PngFile
{
    QSize size;
    int bitDepth = 0;
    int colourType = 0;
    bool interlaced = false;
    QList<QRgb> palette;            // PLTE, opaque colours
    QByteArray alphas;              // tRNS: an alpha for each palette entry it covers
    QByteArrayList animationChunks; // acTL, fcTL, fdAT: what makes the file an animation
    qsizetype bytesAfterEnd = 0;
    QString error;                  // empty when libpng read the image and IEND without complaint

    static PngFile read(const QByteArray &bytes);
};
