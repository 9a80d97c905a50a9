// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/form1test.h"
#include "tests/support/testmain.h"

#include "mainwindow/tform1.h"
#include "mainwindow/unit1.h"
#include "toolkit/controls/tform.h"

#include <QScreen>
#include <QTest>

// The window opens at (120, 40) where it fits there, and otherwise moves the
// least that brings it into the screen's available area. Run once per
// screen: offscreen screens of the sizes in the table.
class PlacementTest : public Form1Test {
    Q_OBJECT

private slots:
    void fittedPositionMovesTheLeastNeeded_data();
    void fittedPositionMovesTheLeastNeeded();
    void centredOnScreenKeepsTheCentreOnIt_data();
    void centredOnScreenKeepsTheCentreOnIt();
    void windowOpensOnTheScreen_data();
    void windowOpensOnTheScreen();
};

void PlacementTest::fittedPositionMovesTheLeastNeeded_data()
{
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QPoint>("expected");

    // The frame covers x 120 to 655 and y 40 to 469, so an area of 656 x 470 from the origin is
    // the smallest that holds it unmoved.
    const QRect window(120, 40, 536, 430);
    QTest::newRow("fits") << window << QRect(0, 0, 1280, 1024) << QPoint(120, 40);
    QTest::newRow("fits exactly") << window << QRect(0, 0, 656, 470) << QPoint(120, 40);
    // The far edge is brought back to the area's own and the other coordinate is left alone: 640 -
    // 536 = 104 here, 460 - 430 = 30 in the next row.
    QTest::newRow("too far right") << window << QRect(0, 0, 640, 480) << QPoint(104, 40);
    QTest::newRow("too far down") << window << QRect(0, 0, 800, 460) << QPoint(120, 30);
    QTest::newRow("a panel at the top") << window << QRect(0, 60, 1280, 964) << QPoint(120, 60);
    QTest::newRow("a panel at the left") << window << QRect(150, 0, 1130, 1024) << QPoint(150, 40);
    // Aligning the right edge would give 512 - 536 = -24. When the frame is larger than the area,
    // the area's left and top edges win instead.
    QTest::newRow("wider than the area") << window << QRect(0, 0, 512, 384) << QPoint(0, 0);
    // The area's last column is -1, so the left edge goes to 0 - 536 = -536. Clamping at zero
    // would fail here.
    QTest::newRow("a second screen to the left")
        << window << QRect(-1024, 0, 1024, 768) << QPoint(-536, 40);
}

void PlacementTest::fittedPositionMovesTheLeastNeeded()
{
    QFETCH(QRect, frame);
    QFETCH(QRect, available);
    QFETCH(QPoint, expected);
    QCOMPARE(FittedPosition(frame, available), expected);
}

// A window resized for the ratio of the screen it has come onto.
void PlacementTest::centredOnScreenKeepsTheCentreOnIt_data()
{
    QTest::addColumn<QRect>("client");
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QPoint>("expected");

    const QRect left(0, 0, 1280, 1024);
    QTest::newRow("centre on the screen") << QRect(120, 40, 1068, 818) << left << QPoint(120, 40);
    // The centre, at x 1545, is brought to 1278, one column short of the screen's last, 1279. That
    // is 267 to the left, and 1012 - 267 = 745. The window may still hang over the edge, as the
    // centre alone counts.
    QTest::newRow("grown across the right edge")
        << QRect(1012, 60, 1068, 818) << left << QPoint(745, 60);
    QTest::newRow("grown across the bottom edge")
        << QRect(120, 900, 1068, 818) << left << QPoint(120, 614);
    // From the other side the centre goes from 1266 to 1281, one column inside the edge at 1280,
    // so the window moves 15 to the right.
    QTest::newRow("shrunk back across the left edge")
        << QRect(1000, 60, 534, 409) << QRect(1280, 0, 1280, 1024) << QPoint(1015, 60);
    // The centre goes from (533, 408) to (398, 298), which makes the position negative: the window
    // overhangs this screen on all four sides.
    QTest::newRow("a screen smaller than the window")
        << QRect(0, 0, 1068, 818) << QRect(0, 0, 400, 300) << QPoint(-135, -110);
}

void PlacementTest::centredOnScreenKeepsTheCentreOnIt()
{
    QFETCH(QRect, client);
    QFETCH(QRect, screen);
    QFETCH(QPoint, expected);
    const QPoint kept = CentredOnScreen(client, screen);
    QCOMPARE(kept, expected);
    // Tests the rule itself, so that a wrong figure in the table cannot hide a centre lying off
    // the screen.
    QVERIFY(screen.contains(client.translated(kept - client.topLeft()).center()));
}

void PlacementTest::windowOpensOnTheScreen_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QPoint>("expected");

    // An offscreen window's frame is 2 pixels wide on every side: 538 x 413.
    QTest::newRow("800 x 800") << QSize(800, 800) << QPoint(120, 40);
    QTest::newRow("640 x 480") << QSize(640, 480) << QPoint(102, 40);
    QTest::newRow("1024 x 768 at scale 2") << QSize(512, 384) << QPoint(0, 0);
}

void PlacementTest::windowOpensOnTheScreen()
{
    QFETCH(QSize, screen);
    QFETCH(QPoint, expected);

    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    // The screen stays the same for the whole run, so rows for other sizes are skipped; on a size
    // missing from the table all of them are.
    if (available.size() != screen)
        QSKIP("for another screen");
    // Until it is shown the form keeps its designed position; the fitting comes with showing it.
    QCOMPARE(Form1->pos(), QPoint(120, 40));
    QVERIFY(ShowForm());
    // The window is fitted again once its frame is known.
    QTRY_COMPARE(Form1->frameGeometry().topLeft(), expected);
    // A window larger than the area, as in the 512 x 384 row, cannot lie inside it.
    if (Form1->width() <= available.width() && Form1->height() <= available.height())
        QVERIFY(available.contains(Form1->frameGeometry()));
}

PRIZNAK5_TEST_MAIN(PlacementTest)

#include "placement_test.moc"
