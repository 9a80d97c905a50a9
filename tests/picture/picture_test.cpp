// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/form1test.h"
#include "tests/support/testmain.h"

#include "mainwindow/tform1.h"
#include "mainwindow/unit1.h"
#include "toolkit/controls/tbutton.h"
#include "toolkit/controls/timage.h"

#include <QImageReader>
#include <QPainter>
#include <QTest>

// The owl as the window shows it: in its stored place at natural size, its
// transparent pixels showing the white window, the same at every repaint, and
// drawn from the sharper rendition on a screen with a pixel ratio of 1.5 or
// more.
class PictureTest : public Form1Test {
    Q_OBJECT

private slots:
    void init();
    void pictureKeepsItsPlaceAndNaturalSize();
    void transparentPixelsShowTheWindow();
    void nearBlackOutlineStaysVisible();
    void pictureIsTheSameAfterADealAndARepaint();
    void pressOnThePictureDoesNothing();
    void sharpRenditionOnDoubleDensityScreens();
    void sharpRenditionFromARatioOfOneAndAHalf();

private:
    QImage owlAsShown() const;
};

void PictureTest::init()
{
    Form1Test::init();
    QVERIFY(ShowForm());
}

QImage PictureTest::owlAsShown() const
{
    const QImage window = Form1->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal ratio = window.devicePixelRatio();
    const QRect box = Form1->Image1->geometry();
    return window.copy(QRect(box.topLeft() * ratio, box.size() * ratio));
}

void PictureTest::pictureKeepsItsPlaceAndNaturalSize()
{
    QCOMPARE(Form1->Image1->geometry(), QRect(456, 40, 67, 78));
    QCOMPARE(Form1->Image1->picture().size(), QSize(67, 78));
}

void PictureTest::transparentPixelsShowTheWindow()
{
    if (Form1->devicePixelRatioF() != 1.0)
        QSKIP("compared pixel for pixel at ratio 1");
    const QImage &picture = Form1->Image1->picture();
    const QImage shown = owlAsShown();
    int transparent = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (qAlpha(picture.pixel(x, y)) != 0)
                continue;
            ++transparent;
            QCOMPARE(QColor(shown.pixel(x, y)), QColor(Qt::white));
        }
    }
    QVERIFY(transparent > 0);
    for (const QPoint corner : {QPoint(0, 0), QPoint(66, 0), QPoint(0, 77), QPoint(66, 77)})
        QCOMPARE(QColor(shown.pixel(corner)), QColor(Qt::white));
}

void PictureTest::nearBlackOutlineStaysVisible()
{
    const QImage shown = owlAsShown();
    int nearBlack = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x)
            nearBlack += shown.pixel(x, y) == qRgb(2, 2, 2);
    }
    QVERIFY2(nearBlack > 20, qPrintable(QString::number(nearBlack)));
}

void PictureTest::pictureIsTheSameAfterADealAndARepaint()
{
    const QImage before = owlAsShown();
    Form1->B1->Click();
    Form1->repaint();
    QCOMPARE(owlAsShown(), before);
}

void PictureTest::pressOnThePictureDoesNothing()
{
    const QImage before = Form1->grab().toImage();
    QTest::mouseClick(Form1->windowHandle(), Qt::LeftButton, {}, QPoint(490, 80));
    QCOMPARE(Form1->grab().toImage(), before);
}

void PictureTest::sharpRenditionOnDoubleDensityScreens()
{
    if (Form1->devicePixelRatioF() < 2.0)
        QSKIP("needs a screen with a pixel ratio of 2 (QT_SCALE_FACTOR=2)");
    QImage sharp = QImageReader(QStringLiteral(":/owl@2x.png")).read();
    QCOMPARE(sharp.size(), QSize(134, 156));
    const QImage shown = owlAsShown();
    QCOMPARE(shown.size(), sharp.size());
    // Where the sharp rendition is fully opaque the window shows it unchanged.
    int compared = 0;
    for (int y = 0; y < sharp.height(); ++y) {
        for (int x = 0; x < sharp.width(); ++x) {
            const QRgb pixel = sharp.pixel(x, y);
            if (qAlpha(pixel) != 255)
                continue;
            ++compared;
            QCOMPARE(QColor(shown.pixel(x, y)), QColor(qRgb(qRed(pixel), qGreen(pixel), qBlue(pixel))));
        }
    }
    QVERIFY(compared > 1000);
}

namespace {

// A rendition as the window would show it at a size: filtered to that size
// and laid on the white window.
QImage OnWhite(const QImage &rendition, const QSize &size)
{
    QImage shown(size, QImage::Format_RGB32);
    shown.fill(Qt::white);
    QPainter painter(&shown);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(QPoint(), size), rendition);
    return shown;
}

qint64 Distance(const QImage &a, const QImage &b)
{
    qint64 sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q))
                + std::abs(qBlue(p) - qBlue(q));
        }
    }
    return sum;
}

} // namespace

// At a ratio that is not a whole number the picture is filtered either way;
// drawn from the sharper rendition it is clearly nearer that one than the
// designed picture enlarged.
void PictureTest::sharpRenditionFromARatioOfOneAndAHalf()
{
    if (Form1->devicePixelRatioF() < 1.5)
        QSKIP("needs a screen with a pixel ratio of 1.5 or more (QT_SCALE_FACTOR=1.5)");
    const QImage shown = owlAsShown();
    const QImage sharp = OnWhite(QImageReader(QStringLiteral(":/owl@2x.png")).read(), shown.size());
    const QImage designed = OnWhite(Form1->Image1->picture(), shown.size());
    const qint64 fromSharp = Distance(shown, sharp);
    const qint64 fromDesigned = Distance(shown, designed);
    QVERIFY2(3 * fromSharp < 2 * fromDesigned,
             qPrintable(QStringLiteral("%1 against %2").arg(fromSharp).arg(fromDesigned)));
}

PRIZNAK5_TEST_MAIN(PictureTest)

#include "picture_test.moc"
