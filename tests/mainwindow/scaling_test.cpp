// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/form1test.h"
#include "tests/support/testmain.h"

#include "mainwindow/tform1.h"
#include "mainwindow/unit1.h"
#include "toolkit/controls/tbutton.h"
#include "toolkit/controls/tgroupbox.h"
#include "toolkit/controls/timage.h"
#include "toolkit/controls/tlabel.h"
#include "toolkit/controls/tshape.h"
#include "toolkit/controls/tspeedbutton.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QScreen>
#include <QTest>

#include <cmath>

namespace {

// The screen's whole density, in pixels per inch.
qreal Density()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen->logicalDotsPerInch() * screen->devicePixelRatio();
}

// Within a few per cent: the layout's rule scales by whole lines of the
// window font, 13 at 96 per inch.
bool NearlyScaled(qreal measured, qreal designed)
{
    const qreal wanted = designed * Density() / 96;
    return std::abs(measured - wanted) <= 0.03 * wanted + 1;
}

} // namespace

// The window on a screen of another density is the designed window scaled
// once: its size, every box and every font. Run once per density.
class ScalingTest : public Form1Test {
    Q_OBJECT

private slots:
    void clientAreaIsTheDesignedOneScaledOnce();
    void fontsAreScaledOnce_data();
    void fontsAreScaledOnce();
    void taskTextKeepsItsTwoLinesClearOfTheCards();
    void everyNumberStaysInsideItsCard();
    void outlinesAreWholeDevicePixels_data();
    void outlinesAreWholeDevicePixels();
    void layingOutAgainAtTheSameDensityChangesNothing();
};

void ScalingTest::clientAreaIsTheDesignedOneScaledOnce()
{
    QVERIFY(ShowForm());
    const qreal ratio = Form1->devicePixelRatioF();
    const QSize device = Form1->size() * ratio;
    QVERIFY2(NearlyScaled(device.width(), 534) && NearlyScaled(device.height(), 409),
             qPrintable(QStringLiteral("%1x%2 at %3 per inch")
                            .arg(device.width()).arg(device.height()).arg(Density())));
    const QImage picture = Rendered();
    QCOMPARE(picture.size(), device);
}

void ScalingTest::fontsAreScaledOnce_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("designedHeight");

    QTest::newRow("L_tema") << QStringLiteral("L_tema") << 24;
    QTest::newRow("Label1") << QStringLiteral("Label1") << 32;
    QTest::newRow("Label17") << QStringLiteral("Label17") << 24;
    QTest::newRow("GroupBox1") << QStringLiteral("GroupBox1") << 16;
    QTest::newRow("B1") << QStringLiteral("B1") << 24;
    QTest::newRow("SpeedButton2") << QStringLiteral("SpeedButton2") << 24;
}

// The font's size in device pixels, which is what it is rasterised at.
void ScalingTest::fontsAreScaledOnce()
{
    QFETCH(QString, name);
    QFETCH(int, designedHeight);

    const auto *control = Form1->findChild<QWidget *>(name);
    QVERIFY(control);
    const qreal devicePixels = QFontInfo(control->font()).pixelSize() * control->devicePixelRatioF();
    QVERIFY2(NearlyScaled(devicePixels, designedHeight),
             qPrintable(QStringLiteral("%1 device pixels").arg(devicePixels)));
}

void ScalingTest::taskTextKeepsItsTwoLinesClearOfTheCards()
{
    const TLabel *task = Form1->L_tema;
    const QFontMetrics metrics(task->font());
    QVERIFY(task->height() >= 2 * metrics.height());
    QVERIFY(task->height() < 3 * metrics.height());
    QVERIFY(task->geometry().bottom() < Form1->Label(1)->geometry().top());
    QVERIFY(task->geometry().right() < Form1->Image1->geometry().left());
}

void ScalingTest::everyNumberStaysInsideItsCard()
{
    const QFontMetrics metrics(Form1->Label(1)->font());
    for (const char *number : {"888", "900", "555", "100"})
        QVERIFY2(metrics.horizontalAdvance(QLatin1String(number)) <= Form1->Label(1)->width(), number);
    QVERIFY(metrics.height() <= Form1->Label(1)->height());
}

void ScalingTest::outlinesAreWholeDevicePixels_data()
{
    QTest::addColumn<QString>("name");
    // Card 2 starts at x = 90, which a ratio of 1.25 puts between two pixels.
    for (const char *name : {"Shape1", "Shape2", "Shape9", "Shape15", "Shape16"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

// Across the middle of each edge: the designed 1-pixel pen is a whole number
// of device pixels, each of the pen's own colour, and then the inside starts.
void ScalingTest::outlinesAreWholeDevicePixels()
{
    QFETCH(QString, name);

    QVERIFY(ShowForm());
    const QImage window = Rendered().convertToFormat(QImage::Format_RGB32);
    const auto *shape = Form1->findChild<QWidget *>(name);
    QVERIFY(shape);
    const qreal ratio = window.devicePixelRatio();
    const QRectF scaled(QPointF(shape->pos()) * ratio, QSizeF(shape->size()) * ratio);
    const QRect box(qRound(scaled.x()), qRound(scaled.y()), qRound(scaled.width()),
                    qRound(scaled.height()));
    const int line = std::max(1, qRound(Density() / 96));
    const QRgb pen = window.pixel(box.center().x(), box.top());
    QVERIFY(pen == qRgb(128, 128, 128) || pen == qRgb(0, 0, 0));
    const QPoint middle = box.center();
    const struct {
        QPoint edge;
        QPoint inward;
    } sides[] = {{{middle.x(), box.top()}, {0, 1}},
                 {{middle.x(), box.bottom()}, {0, -1}},
                 {{box.left(), middle.y()}, {1, 0}},
                 {{box.right(), middle.y()}, {-1, 0}}};
    for (const auto &side : sides) {
        int run = 0;
        QPoint at = side.edge;
        while (window.pixel(at) == pen && run <= line) {
            ++run;
            at += side.inward;
        }
        QVERIFY2(run == line, qPrintable(QStringLiteral("%1 pixels of pen at (%2, %3), not %4")
                                             .arg(run).arg(side.edge.x()).arg(side.edge.y()).arg(line)));
        QVERIFY(qGray(window.pixel(at)) > 200);
        // Nothing of the pen spills outside the box.
        QVERIFY(window.pixel(side.edge - side.inward) != pen);
    }
}

// A window laid out again, as when it comes onto a screen of another density,
// is laid out by the same rule as at its start, and keeps what the learner did.
void ScalingTest::layingOutAgainAtTheSameDensityChangesNothing()
{
    QVERIFY(ShowForm());
    QTest::mouseClick(Form1, Qt::LeftButton, {}, Cover(1)->geometry().center());
    QVERIFY(IsRevealed(1));
    const BoardState board = Board();
    const QSize size = Form1->size();
    const QImage before = Rendered();
    Form1->layOut();
    QVERIFY(FlushRepaints());
    QCOMPARE(Form1->size(), size);
    QCOMPARE(Board(), board);
    QCOMPARE(Rendered(), before);
}

PRIZNAK5_TEST_MAIN(ScalingTest)

#include "scaling_test.moc"
