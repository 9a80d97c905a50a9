/*
 * Turns a string of variable-width LZW codes into colour indexes. BitReader hands out codes of the
 * width the decoder currently asks for, while decode grows its table in step with them, so table
 * size and code width must change at exactly the right code. Decoding stops at the end code, at an
 * impossible code or when the data run out; in the last case both flags stay false.
 */
#include "lzwdecoder.h"

#include <vector>

namespace {

constexpr int maxCodeSize = 12;
constexpr std::size_t maxEntries = 1 << maxCodeSize;

class BitReader
{
public:
    explicit BitReader(const QByteArray &bytes) : m_bytes(bytes) {}

    // -1 once the data run out
    int read(int size)
    {
        while (m_bits < size) {
            if (m_pos >= m_bytes.size())
                return -1;
            // New bytes go in above the bits still waiting, so codes are taken from the low end:
            // 0x8C read 3 bits at a time gives 4, then 1.
            m_acc |= quint32(quint8(m_bytes[m_pos++])) << m_bits;
            m_bits += 8;
        }
        const int code = int(m_acc & ((1u << size) - 1));
        m_acc >>= size;
        m_bits -= size;
        return code;
    }

private:
    const QByteArray &m_bytes;
    qsizetype m_pos = 0;
    quint32 m_acc = 0;
    int m_bits = 0;
};

} // namespace

LzwDecoder LzwDecoder::decode(int minCodeSize, const QByteArray &codes)
{
    LzwDecoder result;
    const int clear = 1 << minCodeSize;
    const int end = clear + 1;
    std::vector<std::vector<int>> table;
    int codeSize = 0;
    const auto reset = [&] {
        // The slots of the clear and end codes stay empty but hold their places. With minCodeSize
        // 2 these are 4 and 5, so the first added entry gets code 6.
        table.assign(std::size_t(end + 1), {});
        for (int i = 0; i < clear; ++i)
            table[std::size_t(i)] = {i};
        codeSize = minCodeSize + 1;
    };
    reset();

    BitReader reader(codes);
    std::vector<int> previous;
    for (;;) {
        const int code = reader.read(codeSize);
        if (code < 0)
            return result;
        if (code == clear) {
            reset();
            previous.clear();
            continue;
        }
        if (code == end) {
            result.reachedEndCode = true;
            return result;
        }
        std::vector<int> entry;
        if (std::size_t(code) < table.size() && !table[std::size_t(code)].empty()) {
            entry = table[std::size_t(code)];
        } else if (std::size_t(code) == table.size() && !previous.empty()) {
            // The code names the entry this very round will add, which must be the previous string
            // plus its own first index: after {1}, it stands for {1, 1}.
            entry = previous;
            entry.push_back(previous.front());
        } else {
            result.invalidCode = true;
            return result;
        }
        result.indexes.append(QList<int>(entry.begin(), entry.end()));
        // The first code after a clear adds nothing, having no predecessor. A full table of 4096
        // entries stays as it is until the next clear.
        if (!previous.empty() && table.size() < maxEntries) {
            std::vector<int> added = previous;
            added.push_back(entry.front());
            table.push_back(added);
            // With 3-bit codes, adding entry 7 makes the size 8, so the next code is read with 4
            // bits.
            if (table.size() == (std::size_t(1) << codeSize) && codeSize < maxCodeSize)
                ++codeSize;
        }
        previous = entry;
    }
}
