#pragma once

#include <QByteArray>
#include <QList>

// Decodes the LZW codes of a GIF frame to its colour-table indexes, on its
// own and strictly, so a fault of the encoder cannot hide behind a lenient
// reader.
struct LzwDecoder
{
    QList<int> indexes;
    bool reachedEndCode = false;
    bool invalidCode = false;

    static LzwDecoder decode(int minCodeSize, const QByteArray &codes);
};
