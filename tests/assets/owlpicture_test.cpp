#include "pngchunks.h"

#include <QColor>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QObject>
#include <QPoint>
#include <QTest>

// The owl picture as the program reads it from its resources: first the PNG
// file's own chunks, then what Qt's decoder makes of them.
class OwlPictureTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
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

    PngChunks m_png;
    QImage m_withoutPlugins;
    QImage m_indexed;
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
    return qAlpha(image.pixel(x, y)) == 0;
}

} // namespace

QImage OwlPictureTest::pictureNamed(const QString &name)
{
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
    QCoreApplication::setLibraryPaths(paths);

    QFile file(QStringLiteral(":/owl.png"));
    QVERIFY2(file.open(QIODevice::ReadOnly), "the picture is not among the linked resources");
    m_png = PngChunks::parse(file.readAll());
    QVERIFY2(m_png.error.isEmpty(), qPrintable(m_png.error));

    QImageReader reader(QStringLiteral(":/owl.png"));
    QCOMPARE(reader.format(), QByteArray("png"));
    m_indexed = reader.read();
    QVERIFY2(!m_indexed.isNull(), qPrintable(reader.errorString()));
    m_picture = m_indexed.convertToFormat(QImage::Format_ARGB32);
    m_doubleSize = QImage(QStringLiteral(":/owl@2x.png")).convertToFormat(QImage::Format_ARGB32);
    QVERIFY(!m_doubleSize.isNull());
}

void OwlPictureTest::fileIsOneStillIndexedImage()
{
    QCOMPARE(m_png.size, QSize(pictureWidth, pictureHeight));
    QCOMPARE(m_png.bitDepth, 8);
    QCOMPARE(m_png.colourType, indexedColour);
    QVERIFY(!m_png.interlaced);
    // An animation control chunk would make it an animated picture.
    QVERIFY2(!m_png.kinds.contains("acTL") && !m_png.kinds.contains("fcTL"),
             "the picture must hold one still frame");
    QCOMPARE(m_png.kinds.first(), QByteArray("IHDR"));
    QCOMPARE(m_png.kinds.last(), QByteArray("IEND"));
    QCOMPARE(m_png.bytesAfterEnd, 0);
}

void OwlPictureTest::onlyIndex255IsTransparent()
{
    QCOMPARE(m_png.alphas.size(), transparentIndex + 1);
    QCOMPARE(quint8(m_png.alphas[transparentIndex]), quint8(0));
    for (int i = 0; i < transparentIndex; ++i)
        QVERIFY2(quint8(m_png.alphas[i]) == 255, qPrintable(QStringLiteral("entry %1 is not opaque").arg(i)));
}

void OwlPictureTest::paletteHasBlackOnlyAtIndex255()
{
    const QList<QRgb> &table = m_png.palette;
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
    QCOMPARE(m_indexed.format(), QImage::Format_Indexed8);
    const QList<QRgb> &table = m_png.palette;
    for (int y = 0; y < pictureHeight; ++y) {
        for (int x = 0; x < pictureWidth; ++x) {
            const int index = m_indexed.pixelIndex(x, y);
            const QRgb pixel = m_picture.pixel(x, y);
            const QString where = QStringLiteral("pixel (%1, %2), index %3").arg(x).arg(y).arg(index);
            if (index == transparentIndex) {
                QVERIFY2(qAlpha(pixel) == 0, qPrintable(where));
            } else {
                QVERIFY2(qAlpha(pixel) == 255, qPrintable(where));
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
        const QImage image = pictureNamed(QString::fromLatin1(picture));
        const int right = image.width() - 1;
        const int bottom = image.height() - 1;
        const QString name = QString::fromLatin1(picture);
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
    for (QPoint p = start; image.rect().contains(p); p += step)
        opaque += qAlpha(image.pixel(p)) > 0;
    QVERIFY2(opaque > 0, "the figure does not fill the frame on this edge");
}

void OwlPictureTest::doubleSizeShowsTheSameFigure()
{
    QCOMPARE(m_doubleSize.size(), QSize(2 * pictureWidth, 2 * pictureHeight));
    QVERIFY(m_doubleSize.hasAlphaChannel());
    // Each picture pixel against the 2 x 2 block it stands for: apart from the
    // anti-aliased edge they agree on what is figure and what is background.
    int disagreeing = 0;
    for (int y = 0; y < pictureHeight; ++y) {
        for (int x = 0; x < pictureWidth; ++x) {
            int covered = 0;
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx)
                    covered += qAlpha(m_doubleSize.pixel(2 * x + dx, 2 * y + dy)) > 0;
            const bool opaque = !isTransparent(m_picture, x, y);
            disagreeing += (opaque && covered == 0) || (!opaque && covered == 4);
        }
    }
    QVERIFY2(disagreeing < pictureWidth * pictureHeight / 50,
             qPrintable(QStringLiteral("%1 pixels disagree").arg(disagreeing)));
}

QTEST_MAIN(OwlPictureTest)
#include "owlpicture_test.moc"
