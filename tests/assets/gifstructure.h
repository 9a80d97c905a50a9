#pragma once

#include <QByteArray>
#include <QList>
#include <QRect>
#include <QRgb>
#include <QSize>
#include <QString>

// The block structure of a GIF stream, read byte by byte instead of through
// Qt, so that a test sees exactly which blocks the file holds.
struct GifStructure
{
    struct ControlExtension
    {
        int disposal = 0;
        bool userInput = false;
        bool transparent = false;
        int delay = 0;
        int transparentIndex = 0;
    };

    struct Frame
    {
        QRect rect;
        bool interlaced = false;
        QList<QRgb> localTable;
        int minCodeSize = 0;
        QByteArray codes;
        int controlsBefore = 0; // graphic control extensions met before this frame
    };

    QByteArray signature;
    QSize screen;
    QList<QRgb> globalTable;
    QList<ControlExtension> controls;
    QList<Frame> frames;
    QList<int> extensionLabels; // every extension's label, in stream order
    bool trailer = false;
    qsizetype bytesAfterTrailer = 0;
    QString error; // empty when the stream was read up to its trailer

    static GifStructure parse(const QByteArray &bytes);
};
