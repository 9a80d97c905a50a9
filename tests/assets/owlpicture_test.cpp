// SPDX-License-Identifier: GPL-3.0-or-later
#include "pngfile.h"

#include <QColor>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QObject>
#include <QPoint>
#include <QTest>

// The owl picture as the program reads it from its resources: first the PNG
// file as libpng reads it, then what Qt's decoder makes of it.
class OwlPictureTest : public QObject
{
    Q_OBJECT

private slots:
    // Fills all the fields below. The other slots only read them, so they do not depend on one
    // another's order.
    void initTestCase();
    void readerReportsFaults_data();
    void readerReportsFaults();
    void fileIsOneStillIndexedImage();
    void onlyIndex255IsTransparent();
    void paletteHasBlackOnlyAtIndex255();
    void qtDecodesItWithoutAPlugin();
    void transparentPixelsAreExactlyIndex255();
    void outlinesAreNearBlack();
    void cornersAreTransparent_data();
    void cornersAreTransparent();
    void figureReachesEveryEdge_data();
    void figureReachesEveryEdge();
    void doubleSizeShowsTheSameFigure();

private:
    static QImage pictureNamed(const QString &name);

    // The file's bytes as shipped; the fault rows are made from copies of it.
    QByteArray m_file;
    PngFile m_png;
    // Read while no plugin folder was set.
    QImage m_withoutPlugins;
    // Kept in the format the decoder chose, since palette indexes are lost on conversion.
    QImage m_indexed;
    // The same picture as m_indexed in ARGB32, for comparing colours and alpha.
    QImage m_picture;
    QImage m_doubleSize;
};

namespace {

constexpr int pictureWidth = 67;
constexpr int pictureHeight = 78;
constexpr int transparentIndex = 255;
constexpr int indexedColour = 3;

bool isTransparent(const QImage &image, int x, int y)
{
    // Only an alpha of exactly 0 counts; a faint anti-aliased pixel is not transparent.
    return qAlpha(image.pixel(x, y)) == 0;
}

} // namespace

QImage OwlPictureTest::pictureNamed(const QString &name)
{
    // Any name other than "1x" gives the double-size picture.
    if (name == QLatin1String("1x"))
        return QImage(QStringLiteral(":/owl.png"));
    return QImage(QStringLiteral(":/owl@2x.png"));
}

void OwlPictureTest::initTestCase()
{
    // First, before any image read has loaded a plugin that would then stay.
    const QStringList paths = QCoreApplication::libraryPaths();
    QCoreApplication::setLibraryPaths({});
    m_withoutPlugins = QImage(QStringLiteral(":/owl.png"));
    // Put back at once, so that the reads below run with the usual plugin folders.
    QCoreApplication::setLibraryPaths(paths);

    QFile file(QStringLiteral(":/owl.png"));
    QVERIFY2(file.open(QIODevice::ReadOnly), "the picture is not among the linked resources");
    m_file = file.readAll();
    m_png = PngFile::read(m_file);
    // Since libpng's warnings land in the same error text, a mere warning stops the whole test
    // here as well.
    QVERIFY2(m_png.error.isEmpty(), qPrintable(m_png.error));

    QImageReader reader(QStringLiteral(":/owl.png"));
    // Asked before read(), while the reader still stands at the start of the image.
    QCOMPARE(reader.format(), QByteArray("png"));
    m_indexed = reader.read();
    QVERIFY2(!m_indexed.isNull(), qPrintable(reader.errorString()));
    m_picture = m_indexed.convertToFormat(QImage::Format_ARGB32);
    m_doubleSize = QImage(QStringLiteral(":/owl@2x.png")).convertToFormat(QImage::Format_ARGB32);
    // Converting a null image gives a null image, so this one check also covers a failed load.
    QVERIFY(!m_doubleSize.isNull());
}

// The checks below are only as good as the reader: each fault they look for,
// made in a copy of the picture's file, must show in what it reports.
void OwlPictureTest::readerReportsFaults_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArrayList>("animationChunks");
    QTest::addColumn<int>("bytesAfterEnd");
    QTest::addColumn<bool>("fails");

    // One frame, played forever; the CRC is that of the type and the body.
    const QByteArray animationControl = QByteArray::fromHex("00000008" "6163544c" "00000001" "00000000" "b42de9a0");
    // Signature, then the header chunk's length, type and CRC (12 bytes) and its 13-byte body: 33,
    // the offset at which the next chunk starts.
    const qsizetype afterHeader = 8 + 12 + 13;
    // The search finds the chunk's type; 4 skips it, the alpha count skips the body, and 3 more
    // lands on the last byte of the CRC. With 256 alphas that is 263 bytes after the "t".
    const qsizetype transparencyCrc = m_file.indexOf("tRNS") + 4 + m_png.alphas.size() + 3;
    QByteArray wrongCrc = m_file;
    // Flipping one bit is certain to change the byte, whatever its value, while the file keeps its
    // length.
    wrongCrc[transparencyCrc] = char(wrongCrc[transparencyCrc] ^ 1);
    QByteArray noSignature = m_file;
    noSignature[1] = 'Q';

    // The unchanged file must pass, or the failing rows would prove nothing.
    QTest::newRow("as shipped") << m_file << QByteArrayList() << 0 << false;
    QTest::newRow("animation control chunk")
        << QByteArray(m_file).insert(afterHeader, animationControl) << QByteArrayList{"acTL"} << 0 << false;
    // The six added bytes lie behind the last chunk, so the file still reads without error and
    // only the count shows them.
    QTest::newRow("bytes after IEND") << m_file + "GIF89a" << QByteArrayList() << 6 << false;
    QTest::newRow("wrong CRC in an ancillary chunk") << wrongCrc << QByteArrayList() << 0 << true;
    QTest::newRow("cut short in the image data") << m_file.first(m_file.indexOf("IEND") - 100)
                                                << QByteArrayList() << 0 << true;
    QTest::newRow("no signature") << noSignature << QByteArrayList() << 0 << true;
}

void OwlPictureTest::readerReportsFaults()
{
    QFETCH(QByteArray, file);
    QFETCH(QByteArrayList, animationChunks);
    QFETCH(int, bytesAfterEnd);
    QFETCH(bool, fails);
    const PngFile png = PngFile::read(file);
    // Fails both when an expected error is missing and when an unexpected one appears.
    QVERIFY2(png.error.isEmpty() != fails, qPrintable(png.error));
    // After an error the remaining fields may be only partly filled, so the values in the failing
    // rows are fillers and go uncompared.
    if (fails)
        return;
    QCOMPARE(png.animationChunks, animationChunks);
    QCOMPARE(png.bytesAfterEnd, bytesAfterEnd);
}

void OwlPictureTest::fileIsOneStillIndexedImage()
{
    QCOMPARE(m_png.size, QSize(pictureWidth, pictureHeight));
    QCOMPARE(m_png.bitDepth, 8);
    QCOMPARE(m_png.colourType, indexedColour);
    QVERIFY(!m_png.interlaced);
    // An animation control chunk would make it an animated picture.
    QVERIFY2(m_png.animationChunks.isEmpty(), "the picture must hold one still frame");
    // libpng itself insists on IHDR first; the file must end with IEND.
    QCOMPARE(m_png.bytesAfterEnd, 0);
}

void OwlPictureTest::onlyIndex255IsTransparent()
{
    // A tRNS chunk may be shorter than the palette, leaving the later entries opaque. Demanding
    // 256 alphas also keeps the lookups below in range, as QCOMPARE returns from the function on a
    // mismatch.
    QCOMPARE(m_png.alphas.size(), transparentIndex + 1);
    QCOMPARE(quint8(m_png.alphas[transparentIndex]), quint8(0));
    for (int i = 0; i < transparentIndex; ++i)
        QVERIFY2(quint8(m_png.alphas[i]) == 255, qPrintable(QStringLiteral("entry %1 is not opaque").arg(i)));
}

void OwlPictureTest::paletteHasBlackOnlyAtIndex255()
{
    const QList<QRgb> &table = m_png.palette;
    // Guards the indexing below in the same way: a shorter palette ends the test here.
    QCOMPARE(table.size(), 256);
    QCOMPARE(table[transparentIndex], qRgb(0, 0, 0));
    for (int i = 0; i < transparentIndex; ++i)
        QVERIFY2(table[i] != qRgb(0, 0, 0), qPrintable(QStringLiteral("entry %1 is pure black").arg(i)));
}

// Qt Gui reads PNG itself; an image format plugin would cost its load at every
// start. The picture was read with no plugin folder before anything else.
void OwlPictureTest::qtDecodesItWithoutAPlugin()
{
    QVERIFY2(!m_withoutPlugins.isNull(), "the picture needs an image format plugin");
    QCOMPARE(m_withoutPlugins.size(), QSize(pictureWidth, pictureHeight));
    QVERIFY(m_withoutPlugins.hasAlphaChannel());
}

void OwlPictureTest::transparentPixelsAreExactlyIndex255()
{
    // pixelIndex() below works only on an image with a colour table, so another format must end
    // the test first.
    QCOMPARE(m_indexed.format(), QImage::Format_Indexed8);
    const QList<QRgb> &table = m_png.palette;
    for (int y = 0; y < pictureHeight; ++y) {
        for (int x = 0; x < pictureWidth; ++x) {
            // The index comes from Qt's decoder, the colour table from libpng: the loop checks one
            // reader against the other.
            const int index = m_indexed.pixelIndex(x, y);
            const QRgb pixel = m_picture.pixel(x, y);
            const QString where = QStringLiteral("pixel (%1, %2), index %3").arg(x).arg(y).arg(index);
            if (index == transparentIndex) {
                QVERIFY2(qAlpha(pixel) == 0, qPrintable(where));
            } else {
                QVERIFY2(qAlpha(pixel) == 255, qPrintable(where));
                // The mask leaves out alpha, which the line above has already checked.
                QVERIFY2((pixel & RGB_MASK) == (table[index] & RGB_MASK), qPrintable(where));
            }
        }
    }
}

void OwlPictureTest::outlinesAreNearBlack()
{
    int nearBlack = 0;
    for (int y = 0; y < pictureHeight; ++y)
        for (int x = 0; x < pictureWidth; ++x)
            nearBlack += m_picture.pixel(x, y) == qRgba(2, 2, 2, 255);
    QVERIFY2(nearBlack > 0, "no opaque (2, 2, 2) pixel: outlines would vanish when keyed on black");
}

void OwlPictureTest::cornersAreTransparent_data()
{
    QTest::addColumn<QString>("picture");
    for (const char *picture : {"1x", "2x"})
        QTest::newRow(picture) << QString::fromLatin1(picture);
}

void OwlPictureTest::cornersAreTransparent()
{
    QFETCH(QString, picture);
    const QImage image = pictureNamed(picture);
    // Taken from the image and not from the constants, as the same code serves both sizes.
    const int right = image.width() - 1;
    const int bottom = image.height() - 1;
    for (const QPoint corner : {QPoint(0, 0), QPoint(right, 0), QPoint(0, bottom), QPoint(right, bottom)})
        QVERIFY2(isTransparent(image, corner.x(), corner.y()),
                 qPrintable(QStringLiteral("corner (%1, %2)").arg(corner.x()).arg(corner.y())));
}

void OwlPictureTest::figureReachesEveryEdge_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QPoint>("start");
    QTest::addColumn<QPoint>("step");
    for (const char *picture : {"1x", "2x"}) {
        // The picture is loaded here only for its size, from which the starting points are worked
        // out.
        const QImage image = pictureNamed(QString::fromLatin1(picture));
        const int right = image.width() - 1;
        const int bottom = image.height() - 1;
        const QString name = QString::fromLatin1(picture);
        // Each edge is a starting point and a step. For a picture 67 wide and 78 high, the right
        // edge starts at (66, 0) and goes down by (0, 1) over 78 pixels.
        QTest::addRow("%s top", picture) << name << QPoint(0, 0) << QPoint(1, 0);
        QTest::addRow("%s bottom", picture) << name << QPoint(0, bottom) << QPoint(1, 0);
        QTest::addRow("%s left", picture) << name << QPoint(0, 0) << QPoint(0, 1);
        QTest::addRow("%s right", picture) << name << QPoint(right, 0) << QPoint(0, 1);
    }
}

void OwlPictureTest::figureReachesEveryEdge()
{
    QFETCH(QString, picture);
    QFETCH(QPoint, start);
    QFETCH(QPoint, step);
    const QImage image = pictureNamed(picture);
    int opaque = 0;
    // The walk ends when it leaves the image. One pixel with any alpha above 0 is enough; a null
    // image has an empty rectangle, so nothing is counted and the check below fails.
    for (QPoint p = start; image.rect().contains(p); p += step)
        opaque += qAlpha(image.pixel(p)) > 0;
    QVERIFY2(opaque > 0, "the figure does not fill the frame on this edge");
}

void OwlPictureTest::doubleSizeShowsTheSameFigure()
{
    // 134 x 156. The exact size also keeps the block lookups below inside the image.
    QCOMPARE(m_doubleSize.size(), QSize(2 * pictureWidth, 2 * pictureHeight));
    QVERIFY(m_doubleSize.hasAlphaChannel());
    // Each picture pixel against the 2 x 2 block it stands for: apart from the
    // anti-aliased edge they agree on what is figure and what is background.
    int disagreeing = 0;
    for (int y = 0; y < pictureHeight; ++y) {
        for (int x = 0; x < pictureWidth; ++x) {
            // How many of the block's four pixels show anything, from 0 to 4.
            int covered = 0;
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx)
                    covered += qAlpha(m_doubleSize.pixel(2 * x + dx, 2 * y + dy)) > 0;
            const bool opaque = !isTransparent(m_picture, x, y);
            // Only a flat contradiction counts: an opaque pixel over an empty block, or a
            // transparent one over a full block. Blocks with 1 to 3 covered pixels agree with
            // either.
            disagreeing += (opaque && covered == 0) || (!opaque && covered == 4);
        }
    }
    // 67 * 78 = 5226 pixels, and 5226 / 50 is 104 in integers, so up to 103 may disagree, just
    // under two per cent.
    QVERIFY2(disagreeing < pictureWidth * pictureHeight / 50,
             qPrintable(QStringLiteral("%1 pixels disagree").arg(disagreeing)));
}

QTEST_MAIN(OwlPictureTest)
#include "owlpicture_test.moc"
