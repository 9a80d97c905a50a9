// SPDX-License-Identifier: GPL-3.0-or-later
#include <QFile>
#include <QImage>
#include <QList>
#include <QObject>
#include <QRgb>
#include <QTest>
#include <QtEndian>

// The application icon: the Windows icon file MAINICON is made from, and the
// PNG icons of the program's window and of the X11 desktop, which show
// MAINICON's own picture.
class AppIconTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void icoHoldsOne32x32ImageOf4Bits();
    void icoPaletteIsTheStandardTable();
    void icoMaskLeavesTransparentPixelsBlack();
    void qtReadsTheMaskAsTransparency();
    void pngIconHasItsSize_data();
    void pngIconHasItsSize();
    void pngIconIsMainiconsPicture_data();
    void pngIconIsMainiconsPicture();
    void smallIconIsDrawnFromMainicon_data();
    void smallIconIsDrawnFromMainicon();

private:
    int word(qsizetype at) const { return qFromLittleEndian<quint16>(m_ico.constData() + at); }
    qint32 dword(qsizetype at) const { return qFromLittleEndian<qint32>(m_ico.constData() + at); }
    int colourIndex(int x, int y) const;
    bool masked(int x, int y) const;
    // MAINICON's pixel as an ARGB colour, transparent black where masked.
    QRgb mainiconPixel(int x, int y) const;

    QByteArray m_ico;
};

namespace {

const QString assetsDir = QStringLiteral(PRIZNAK5_ASSETS_DIR);

// The icon file is read at the offsets its one image must have: icoutils'
// icotool -l reports only the image's size, depth and palette size, and its
// extracted PNG no longer holds the colour table or the mask bits checked here.
constexpr int iconSize = 32;
constexpr int directorySize = 6 + 16;
constexpr int infoSize = 40;
constexpr int paletteSize = 16 * 4;
constexpr int rowBytes = iconSize / 2;    // 4 bits per pixel
constexpr int maskRowBytes = iconSize / 8; // 1 bit per pixel, already a multiple of 4
constexpr int colourOffset = directorySize + infoSize + paletteSize;
constexpr int maskOffset = colourOffset + rowBytes * iconSize;
constexpr int fileSize = maskOffset + maskRowBytes * iconSize;

const QList<QRgb> standardColours = {
    qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
    qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(128, 128, 128),
    qRgb(192, 192, 192), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
    qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255),
};

} // namespace

void AppIconTest::initTestCase()
{
    QFile file(assetsDir + QStringLiteral("/priznak5.ico"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    m_ico = file.readAll();
    QCOMPARE(m_ico.size(), fileSize);
}

// Bitmap rows run bottom-up.
int AppIconTest::colourIndex(int x, int y) const
{
    const quint8 pair = quint8(m_ico[colourOffset + (iconSize - 1 - y) * rowBytes + x / 2]);
    return x % 2 ? pair & 0x0F : pair >> 4;
}

bool AppIconTest::masked(int x, int y) const
{
    const quint8 bits = quint8(m_ico[maskOffset + (iconSize - 1 - y) * maskRowBytes + x / 8]);
    return bits & (0x80 >> (x % 8));
}

QRgb AppIconTest::mainiconPixel(int x, int y) const
{
    return masked(x, y) ? qRgba(0, 0, 0, 0) : standardColours[colourIndex(x, y)];
}

void AppIconTest::icoHoldsOne32x32ImageOf4Bits()
{
    QCOMPARE(word(0), 0); // reserved
    QCOMPARE(word(2), 1); // icon, not cursor
    QCOMPARE(word(4), 1); // one image
    QCOMPARE(int(quint8(m_ico[6])), iconSize);
    QCOMPARE(int(quint8(m_ico[7])), iconSize);
    QCOMPARE(int(quint8(m_ico[8])), 16);
    QCOMPARE(word(10), 1); // planes
    QCOMPARE(word(12), 4); // bits per pixel
    QCOMPARE(dword(14), fileSize - directorySize);
    QCOMPARE(dword(18), directorySize);

    QCOMPARE(dword(directorySize), infoSize);
    QCOMPARE(dword(directorySize + 4), iconSize);
    QCOMPARE(dword(directorySize + 8), 2 * iconSize); // colour bitmap and mask
    QCOMPARE(word(directorySize + 12), 1);
    QCOMPARE(word(directorySize + 14), 4);
    QCOMPARE(dword(directorySize + 16), 0); // uncompressed
}

void AppIconTest::icoPaletteIsTheStandardTable()
{
    const qsizetype palette = directorySize + infoSize;
    for (int i = 0; i < 16; ++i) {
        const auto entry = [&](int k) { return quint8(m_ico[palette + 4 * i + k]); };
        QCOMPARE(qRgb(entry(2), entry(1), entry(0)), standardColours[i]);
        QCOMPARE(int(entry(3)), 0);
    }
}

void AppIconTest::icoMaskLeavesTransparentPixelsBlack()
{
    int transparent = 0;
    for (int y = 0; y < iconSize; ++y) {
        for (int x = 0; x < iconSize; ++x) {
            if (!masked(x, y))
                continue;
            ++transparent;
            // The screen is ANDed with the mask, then XORed with the colour:
            // any colour but black would show through.
            QVERIFY2(colourIndex(x, y) == 0, qPrintable(QStringLiteral("pixel (%1, %2)").arg(x).arg(y)));
        }
    }
    QVERIFY2(transparent > 0, "the icon has no transparent pixel");
    QVERIFY2(transparent < iconSize * iconSize / 2, "most of the icon is transparent");
}

void AppIconTest::qtReadsTheMaskAsTransparency()
{
    const QImage icon = QImage(assetsDir + QStringLiteral("/priznak5.ico")).convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(icon.size(), QSize(iconSize, iconSize));
    for (int y = 0; y < iconSize; ++y) {
        for (int x = 0; x < iconSize; ++x) {
            const QRgb pixel = icon.pixel(x, y);
            const QString where = QStringLiteral("pixel (%1, %2)").arg(x).arg(y);
            QVERIFY2((qAlpha(pixel) == 0) == masked(x, y), qPrintable(where));
            if (!masked(x, y))
                QVERIFY2(pixel == standardColours[colourIndex(x, y)], qPrintable(where));
        }
    }
}

void AppIconTest::pngIconHasItsSize_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("size");
    QTest::newRow("window icon resource") << QStringLiteral(":/MAINICON") << 32;
    QTest::newRow("small window icon resource") << QStringLiteral(":/MAINICON-16") << 16;
    QTest::newRow("double window icon resource") << QStringLiteral(":/MAINICON-64") << 64;
    QTest::newRow("32 x 32") << assetsDir + QStringLiteral("/priznak5.png") << 32;
    for (int size : {16, 64, 128})
        QTest::addRow("%d x %d", size, size) << assetsDir + QStringLiteral("/priznak5-%1.png").arg(size) << size;
}

void AppIconTest::pngIconHasItsSize()
{
    QFETCH(QString, path);
    QFETCH(int, size);
    const QImage icon(path);
    QVERIFY2(!icon.isNull(), qPrintable(path));
    QCOMPARE(icon.size(), QSize(size, size));
    QVERIFY(icon.hasAlphaChannel());
    int transparent = 0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            transparent += qAlpha(icon.pixel(x, y)) == 0;
    QVERIFY2(transparent > 0 && transparent < size * size / 2, "the head should fill most of the icon");
}

void AppIconTest::pngIconIsMainiconsPicture_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("factor");
    QTest::newRow("window icon resource") << QStringLiteral(":/MAINICON") << 1;
    QTest::newRow("double window icon resource") << QStringLiteral(":/MAINICON-64") << 2;
    QTest::newRow("32 x 32") << assetsDir + QStringLiteral("/priznak5.png") << 1;
    QTest::newRow("64 x 64") << assetsDir + QStringLiteral("/priznak5-64.png") << 2;
    QTest::newRow("128 x 128") << assetsDir + QStringLiteral("/priznak5-128.png") << 4;
}

// The picture itself, each of its pixels repeated FACTOR times over, not a
// rendering of the drawing it was made from.
void AppIconTest::pngIconIsMainiconsPicture()
{
    QFETCH(QString, path);
    QFETCH(int, factor);
    const QImage icon = QImage(path).convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(icon.size(), QSize(iconSize * factor, iconSize * factor));
    for (int y = 0; y < icon.height(); ++y) {
        for (int x = 0; x < icon.width(); ++x) {
            const QRgb pixel = icon.pixel(x, y);
            const QRgb expected = mainiconPixel(x / factor, y / factor);
            const bool same = qAlpha(expected) == 0 ? qAlpha(pixel) == 0 : pixel == expected;
            QVERIFY2(same, qPrintable(QStringLiteral("pixel (%1, %2)").arg(x).arg(y)));
        }
    }
}

void AppIconTest::smallIconIsDrawnFromMainicon_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("small window icon resource") << QStringLiteral(":/MAINICON-16");
    QTest::newRow("16 x 16") << assetsDir + QStringLiteral("/priznak5-16.png");
}

// Each pixel of the 16 x 16 icon stands for a 2 x 2 block of MAINICON: it
// takes a colour of that block and is transparent where less than half of the
// block is opaque, so it shows nothing the 32 x 32 picture does not.
void AppIconTest::smallIconIsDrawnFromMainicon()
{
    QFETCH(QString, path);
    const QImage icon = QImage(path).convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(icon.size(), QSize(iconSize / 2, iconSize / 2));
    for (int y = 0; y < icon.height(); ++y) {
        for (int x = 0; x < icon.width(); ++x) {
            QList<QRgb> opaque;
            for (int dy = 0; dy < 2; ++dy) {
                for (int dx = 0; dx < 2; ++dx) {
                    if (!masked(2 * x + dx, 2 * y + dy))
                        opaque.append(mainiconPixel(2 * x + dx, 2 * y + dy));
                }
            }
            const QRgb pixel = icon.pixel(x, y);
            const QString where = QStringLiteral("pixel (%1, %2)").arg(x).arg(y);
            QVERIFY2((qAlpha(pixel) == 0) == (opaque.size() < 2), qPrintable(where));
            if (qAlpha(pixel) != 0)
                QVERIFY2(opaque.contains(pixel), qPrintable(where));
        }
    }
}

QTEST_MAIN(AppIconTest)
#include "appicon_test.moc"
