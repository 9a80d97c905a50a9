/*
 * Steps through a PNG file chunk by chunk, checking each chunk's length and CRC before recording
 * its type and looking at its body. The first fault ends the walk with an error text, while the
 * fields filled so far stay. Success is reached only through IEND; running out of bytes before it
 * is an error too.
 */
#include "pngchunks.h"

#include <QtEndian>

namespace {

constexpr char Signature[] = "\x89PNG\r\n\x1a\n";
constexpr qsizetype SignatureLength = 8;

quint32 bigEndian32(const QByteArray &bytes, qsizetype at)
{
    return qFromBigEndian<quint32>(bytes.constData() + at);
}

// The CRC-32 of PNG's chunks (ISO 3309), bit by bit: a few kilobytes are read.
quint32 crc32(const char *data, qsizetype length)
{
    quint32 crc = 0xFFFFFFFFu;
    for (qsizetype i = 0; i < length; ++i) {
        crc ^= quint8(data[i]);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

} // namespace

PngChunks PngChunks::parse(const QByteArray &bytes)
{
    PngChunks png;
    if (!bytes.startsWith(QByteArray(Signature, SignatureLength))) {
        png.error = QStringLiteral("no PNG signature");
        return png;
    }
    qsizetype pos = SignatureLength;
    // 12 bytes are the smallest chunk: length, type and CRC around an empty body.
    while (pos + 12 <= bytes.size()) {
        const quint32 length = bigEndian32(bytes, pos);
        // The loop condition keeps the right side from going below zero.
        if (length > quint32(bytes.size() - pos - 12)) {
            png.error = QStringLiteral("chunk at %1 runs past the end").arg(pos);
            return png;
        }
        const QByteArray kind = bytes.mid(pos + 4, 4);
        const QByteArray body = bytes.mid(pos + 8, length);
        const quint32 stored = bigEndian32(bytes, pos + 8 + length);
        // The CRC covers type and body but not the length field.
        if (crc32(bytes.constData() + pos + 4, 4 + qsizetype(length)) != stored) {
            png.error = QStringLiteral("chunk %1 has a wrong CRC").arg(QString::fromLatin1(kind));
            return png;
        }
        png.kinds.append(kind);
        pos += 12 + length;

        if (kind == "IHDR" && body.size() == 13) {
            png.size = QSize(int(bigEndian32(body, 0)), int(bigEndian32(body, 4)));
            png.bitDepth = quint8(body[8]);
            png.colourType = quint8(body[9]);
            png.interlaced = body[12] != 0;
        } else if (kind == "PLTE") {
            // One or two bytes left over after the last full triple are ignored.
            for (qsizetype i = 0; i + 2 < body.size(); i += 3)
                png.palette.append(qRgb(quint8(body[i]), quint8(body[i + 1]), quint8(body[i + 2])));
        } else if (kind == "tRNS") {
            png.alphas = body;
        } else if (kind == "IEND") {
            // pos has already moved past IEND's CRC, so this counts only what follows the chunk.
            png.bytesAfterEnd = bytes.size() - pos;
            return png;
        }
    }
    png.error = QStringLiteral("no IEND chunk");
    return png;
}
