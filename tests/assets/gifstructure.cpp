/*
 * Walks a GIF stream from front to back and records the blocks it meets. One Cursor carries the
 * read position, and the functions that read a control extension or a frame take it by reference:
 * each must leave it just after its own block, where parse expects the next introducer. A read
 * past the end or a malformed block throws std::runtime_error, which parse catches and turns into
 * the error text, keeping what it has collected up to then.
 */
#include "gifstructure.h"

#include <stdexcept>

namespace {

constexpr quint8 extensionIntroducer = 0x21;
constexpr quint8 imageSeparator = 0x2C;
constexpr quint8 trailerByte = 0x3B;
constexpr quint8 graphicControlLabel = 0xF9;

class Cursor
{
public:
    explicit Cursor(const QByteArray &bytes) : m_bytes(bytes) {}

    quint8 byte()
    {
        need(1);
        return quint8(m_bytes[m_pos++]);
    }

    int word()
    {
        // The low byte gets its own statement because the operands of | have no fixed order of
        // evaluation. The bytes 0x2C 0x01 give 0x2C | 0x100 = 300.
        const int low = byte();
        return low | (byte() << 8);
    }

    QByteArray take(qsizetype count)
    {
        // Must come before mid(), which would quietly return a shorter piece at the end of the
        // data.
        need(count);
        const QByteArray piece = m_bytes.mid(m_pos, count);
        m_pos += count;
        return piece;
    }

    QList<QRgb> colourTable(int entries)
    {
        QList<QRgb> table;
        const QByteArray raw = take(3 * qsizetype(entries));
        for (int i = 0; i < entries; ++i)
            table.append(qRgb(quint8(raw[3 * i]), quint8(raw[3 * i + 1]), quint8(raw[3 * i + 2])));
        return table;
    }

    // Data sub-blocks up to and including the empty terminator block.
    QList<QByteArray> subBlocks()
    {
        QList<QByteArray> blocks;
        // A size byte of 0 ends the loop and is consumed with it, so the cursor then stands after
        // the terminator.
        while (const quint8 size = byte())
            blocks.append(take(size));
        return blocks;
    }

    qsizetype remaining() const { return m_bytes.size() - m_pos; }

private:
    void need(qsizetype count) const
    {
        if (m_pos + count > m_bytes.size())
            throw std::runtime_error("stream ends inside a block");
    }

    // A reference, not a copy: the array must outlive the cursor.
    const QByteArray &m_bytes;
    qsizetype m_pos = 0;
};

int tableEntries(quint8 packed)
{
    // The low three bits n stand for 2^(n+1) entries: 0 gives 2, 7 gives 256.
    return 1 << ((packed & 0x07) + 1);
}

GifStructure::ControlExtension readControl(Cursor &cursor)
{
    const QList<QByteArray> blocks = cursor.subBlocks();
    if (blocks.size() != 1 || blocks[0].size() != 4)
        throw std::runtime_error("graphic control extension is not one block of 4 bytes");
    const QByteArray &data = blocks[0];
    const quint8 packed = quint8(data[0]);
    GifStructure::ControlExtension control;
    // For a packed byte of 0x09, disposal is 2, userInput is false and transparent is true.
    control.disposal = (packed >> 2) & 0x07;
    control.userInput = packed & 0x02;
    control.transparent = packed & 0x01;
    control.delay = quint8(data[1]) | (quint8(data[2]) << 8);
    control.transparentIndex = quint8(data[3]);
    return control;
}

GifStructure::Frame readFrame(Cursor &cursor)
{
    GifStructure::Frame frame;
    // Four statements rather than four calls inside QRect(...), whose arguments could be evaluated
    // in any order and so swap the fields.
    const int left = cursor.word();
    const int top = cursor.word();
    const int width = cursor.word();
    const int height = cursor.word();
    frame.rect = QRect(left, top, width, height);
    const quint8 packed = cursor.byte();
    frame.interlaced = packed & 0x40;
    if (packed & 0x80)
        frame.localTable = cursor.colourTable(tableEntries(packed));
    frame.minCodeSize = cursor.byte();
    // The pieces are joined because a code may straddle two sub-blocks.
    for (const QByteArray &block : cursor.subBlocks())
        frame.codes += block;
    return frame;
}

} // namespace

GifStructure GifStructure::parse(const QByteArray &bytes)
{
    GifStructure gif;
    Cursor cursor(bytes);
    try {
        gif.signature = cursor.take(6);
        const int width = cursor.word();
        const int height = cursor.word();
        gif.screen = QSize(width, height);
        const quint8 packed = cursor.byte();
        cursor.byte(); // background colour index
        cursor.byte(); // pixel aspect ratio
        if (packed & 0x80)
            gif.globalTable = cursor.colourTable(tableEntries(packed));
        for (;;) {
            const quint8 introducer = cursor.byte();
            if (introducer == trailerByte) {
                gif.trailer = true;
                gif.bytesAfterTrailer = cursor.remaining();
                break;
            }
            if (introducer == extensionIntroducer) {
                const quint8 label = cursor.byte();
                gif.extensionLabels.append(label);
                if (label == graphicControlLabel)
                    gif.controls.append(readControl(cursor));
                else
                    cursor.subBlocks();
            } else if (introducer == imageSeparator) {
                Frame frame = readFrame(cursor);
                // A running total since the start of the stream, not since the last frame: two
                // frames with equal counts have no control extension between them.
                frame.controlsBefore = int(gif.controls.size());
                gif.frames.append(frame);
            } else {
                throw std::runtime_error("unknown block introducer " + std::to_string(introducer));
            }
        }
    } catch (const std::runtime_error &failure) {
        // A frame cut short is not in the list, but the label of a broken extension is, as it is
        // appended before the body is read.
        gif.error = QString::fromStdString(failure.what());
    }
    return gif;
}
