#include "gifstructure.h"
#include "lzwdecoder.h"

#include <QColor>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QObject>
#include <QPoint>
#include <QTest>

// The owl picture as the program reads it from its resources: first the GIF
// stream's own blocks, then what Qt's decoder makes of them.
class OwlPictureTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void streamHasOneStillFrame();
    void controlExtensionMakesIndex255Transparent();
    void localTableHasBlackOnlyAtIndex255();
    void qtDecodesOneFrame();
    void transparentPixelsAreExactlyIndex255();
    void outlinesAreNearBlack();
    void cornersAreTransparent_data();
    void cornersAreTransparent();
    void figureReachesEveryEdge_data();
    void figureReachesEveryEdge();
    void doubleSizeShowsTheSameFigure();

private:
    static QImage pictureNamed(const QString &name);

    GifStructure m_gif;
    QList<int> m_indexes;
    QImage m_picture;
    QImage m_doubleSize;
};

namespace {

constexpr int pictureWidth = 67;
constexpr int pictureHeight = 78;
constexpr int transparentIndex = 255;
constexpr int applicationExtensionLabel = 0xFF;

bool isTransparent(const QImage &image, int x, int y)
{
    return qAlpha(image.pixel(x, y)) == 0;
}

} // namespace

QImage OwlPictureTest::pictureNamed(const QString &name)
{
    if (name == QLatin1String("1x"))
        return QImage(QStringLiteral(":/owl.gif"));
    return QImage(QStringLiteral(":/owl@2x.png"));
}

void OwlPictureTest::initTestCase()
{
    QFile file(QStringLiteral(":/owl.gif"));
    QVERIFY2(file.open(QIODevice::ReadOnly), "the picture is not among the linked resources");
    m_gif = GifStructure::parse(file.readAll());
    QVERIFY2(m_gif.error.isEmpty(), qPrintable(m_gif.error));
    QCOMPARE(m_gif.frames.size(), 1);

    const GifStructure::Frame &frame = m_gif.frames.first();
    const LzwDecoder decoded = LzwDecoder::decode(frame.minCodeSize, frame.codes);
    QVERIFY(!decoded.invalidCode);
    QVERIFY(decoded.reachedEndCode);
    m_indexes = decoded.indexes;
    QCOMPARE(m_indexes.size(), pictureWidth * pictureHeight);

    QImageReader reader(QStringLiteral(":/owl.gif"));
    QCOMPARE(reader.format(), QByteArray("gif"));
    m_picture = reader.read().convertToFormat(QImage::Format_ARGB32);
    QVERIFY2(!m_picture.isNull(), qPrintable(reader.errorString()));
    m_doubleSize = QImage(QStringLiteral(":/owl@2x.png")).convertToFormat(QImage::Format_ARGB32);
    QVERIFY(!m_doubleSize.isNull());
}

void OwlPictureTest::streamHasOneStillFrame()
{
    QCOMPARE(m_gif.signature, QByteArray("GIF89a"));
    QCOMPARE(m_gif.screen, QSize(pictureWidth, pictureHeight));
    QVERIFY2(!m_gif.extensionLabels.contains(applicationExtensionLabel),
             "an application extension would make the picture loop");
    const GifStructure::Frame &frame = m_gif.frames.first();
    QCOMPARE(frame.rect, QRect(0, 0, pictureWidth, pictureHeight));
    QVERIFY(!frame.interlaced);
    QCOMPARE(frame.minCodeSize, 8);
    QVERIFY(m_gif.trailer);
    QCOMPARE(m_gif.bytesAfterTrailer, 0);
}

void OwlPictureTest::controlExtensionMakesIndex255Transparent()
{
    QCOMPARE(m_gif.controls.size(), 1);
    QCOMPARE(m_gif.frames.first().controlsBefore, 1);
    const GifStructure::ControlExtension &control = m_gif.controls.first();
    QVERIFY(control.transparent);
    QCOMPARE(control.transparentIndex, transparentIndex);
    QVERIFY(!control.userInput);
}

void OwlPictureTest::localTableHasBlackOnlyAtIndex255()
{
    const QList<QRgb> &table = m_gif.frames.first().localTable;
    QCOMPARE(table.size(), 256);
    QCOMPARE(table[transparentIndex], qRgb(0, 0, 0));
    for (int i = 0; i < transparentIndex; ++i)
        QVERIFY2(table[i] != qRgb(0, 0, 0), qPrintable(QStringLiteral("entry %1 is pure black").arg(i)));
}

void OwlPictureTest::qtDecodesOneFrame()
{
    QImageReader reader(QStringLiteral(":/owl.gif"));
    QCOMPARE(reader.imageCount(), 1);
    QCOMPARE(m_picture.size(), QSize(pictureWidth, pictureHeight));
    QVERIFY(m_picture.hasAlphaChannel());
}

void OwlPictureTest::transparentPixelsAreExactlyIndex255()
{
    const QList<QRgb> &table = m_gif.frames.first().localTable;
    for (int y = 0; y < pictureHeight; ++y) {
        for (int x = 0; x < pictureWidth; ++x) {
            const int index = m_indexes[y * pictureWidth + x];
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
