// SPDX-License-Identifier: GPL-3.0-or-later
#include "generated/designconstants.h"
#include "tests/support/testmain.h"
#include "toolkit/description/scaling.h"

#include <QTest>

#include <climits>

// Checks the arithmetic that fits the designed window to a screen. WindowTextHeightAt() turns a
// density into the height of a text line, and a ScaleRule built from that height scales boxes by
// height / 13, 13 being the designed line at 96 pixels per inch. Boxes scale by their edges rather
// than their sizes, so that boxes sharing an edge go on sharing it. MulDiv() is tested on its own
// for rounding and range.
class ScalingTest : public QObject {
    Q_OBJECT

private slots:
    void mulDivRoundsHalfAwayFromZero_data();
    void mulDivRoundsHalfAwayFromZero();

    void boxesScaleByTheirRoundedEdges_data();
    void boxesScaleByTheirRoundedEdges();

    void neighbouringBoxesStayAdjacent_data();
    void neighbouringBoxesStayAdjacent();

    void lineFollowsTheDensity_data();
    void lineFollowsTheDensity();
};

void ScalingTest::mulDivRoundsHalfAwayFromZero_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("numerator");
    QTest::addColumn<int>("denominator");
    QTest::addColumn<int>("expected");

    QTest::newRow("exact") << 26 << 16 << 13 << 32;
    QTest::newRow("a third rounds down") << 1 << 1 << 3 << 0;
    QTest::newRow("two thirds round up") << 2 << 1 << 3 << 1;
    QTest::newRow("a half rounds up") << 5 << 1 << 2 << 3;
    QTest::newRow("three and a half rounds up") << 7 << 1 << 2 << 4;
    // The rounding goes by the sign of the quotient, not of one operand: -5 / 2 and 5 / -2 are
    // both -2.5 and give -3, while -5 * -1 / 2 = 2.5 gives 3.
    QTest::newRow("a negative half rounds away from zero") << -5 << 1 << 2 << -3;
    QTest::newRow("a negative denominator") << 5 << 1 << -2 << -3;
    QTest::newRow("two negatives make a positive half") << -5 << -1 << 2 << 3;
    QTest::newRow("negative two thirds") << -2 << 1 << 3 << -1;
    QTest::newRow("zero") << 0 << 16 << 13 << 0;
    // 11 * 120 / 96 = 13.75 and 11 * 144 / 96 = 16.5, which round up to 14 and 17.
    QTest::newRow("font height at 120 per inch") << 11 << 120 << 96 << 14;
    QTest::newRow("font height at 144 per inch") << 11 << 144 << 96 << 17;
    // INT_MAX * 4 needs more than 32 bits, so the product must be formed in a wider type before
    // the division brings it back into range.
    QTest::newRow("the product does not overflow") << INT_MAX << 4 << 4 << INT_MAX;
    QTest::newRow("a large negative product") << INT_MIN / 2 << 6 << 3 << INT_MIN;
}

void ScalingTest::mulDivRoundsHalfAwayFromZero()
{
    QFETCH(int, number);
    QFETCH(int, numerator);
    QFETCH(int, denominator);
    QFETCH(int, expected);
    QCOMPARE(MulDiv(number, numerator, denominator), expected);
}

void ScalingTest::boxesScaleByTheirRoundedEdges_data()
{
    QTest::addColumn<int>("textHeight");
    QTest::addColumn<QRect>("box");
    QTest::addColumn<QRect>("expected");

    QTest::newRow("13: the designed line changes nothing")
        << 13 << QRect(20, 96, 60, 37) << QRect(20, 96, 60, 37);
    QTest::newRow("26: twice the line, twice every edge")
        << 26 << QRect(20, 96, 60, 37) << QRect(40, 192, 120, 74);
    // 20 * 16 / 13 = 24.6, 96 * 16 / 13 = 118.2, 80 * 16 / 13 = 98.5 -> 98,
    // 133 * 16 / 13 = 163.7: the width 73 is not 60 * 16 / 13 = 73.8 -> 74.
    QTest::newRow("16: card 1") << 16 << QRect(20, 96, 60, 37) << QRect(25, 118, 73, 46);
    // Edges 6 and 7 become 7.4 and 8.6, rounded to 7 and 9; in the next row edges 0 and 1 become 0
    // and 1.2, rounded to 0 and 1.
    QTest::newRow("16: a one-pixel box can grow to two")
        << 16 << QRect(6, 0, 1, 1) << QRect(7, 0, 2, 1);
    QTest::newRow("16: a one-pixel box can stay one") << 16 << QRect(0, 0, 1, 1)
                                                      << QRect(0, 0, 1, 1);
    QTest::newRow("16: the window's client area")
        << 16 << QRect(0, 0, 534, 409) << QRect(0, 0, 657, 503);
}

void ScalingTest::boxesScaleByTheirRoundedEdges()
{
    QFETCH(int, textHeight);
    QFETCH(QRect, box);
    QFETCH(QRect, expected);
    QCOMPARE(ScaleRule(textHeight).scaleBox(box), expected);
}

void ScalingTest::neighbouringBoxesStayAdjacent_data()
{
    QTest::addColumn<int>("textHeight");
    // None of these is a multiple of 13, so edges can land between pixels and the rounding is put
    // to work.
    for (const int t : {12, 14, 15, 16, 17, 19, 20, 23})
        QTest::addRow("line %d", t) << t;
}

// A card and the gap after it together span what the two edges say, at any
// scale: no pixel is lost or doubled between neighbours.
void ScalingTest::neighbouringBoxesStayAdjacent()
{
    QFETCH(int, textHeight);
    const ScaleRule rule(textHeight);
    using namespace design;
    for (int column = 0; column + 1 < CardColumns; ++column) {
        const int left = CardLeft + CardColumnStep * column;
        const QRect card = rule.scaleBox(QRect(left, CardTop, CardWidth, CardHeight));
        // The gap starts at the card's right edge and ends at the next card's left one, so each
        // shared edge is scaled twice from the same number.
        const QRect gap = rule.scaleBox(
            QRect(left + CardWidth, CardTop, CardColumnStep - CardWidth, CardHeight));
        const QRect next = rule.scaleBox(QRect(left + CardColumnStep, CardTop, CardWidth, CardHeight));
        QCOMPARE(card.x() + card.width(), gap.x());
        QCOMPARE(gap.x() + gap.width(), next.x());
    }
}

void ScalingTest::lineFollowsTheDensity_data()
{
    QTest::addColumn<int>("pixelsPerInch");
    QTest::addColumn<int>("line");
    QTest::addColumn<bool>("scales");

    QTest::newRow("96: as designed") << 96 << 13 << false;
    // A 14-pixel font measured would make this 17, a window 4.6 % too large.
    QTest::newRow("120: 125 %") << 120 << 16 << true;
    // 13 * 144 / 96 = 19.5, a half that rounds up to 20.
    QTest::newRow("144: 150 %") << 144 << 20 << true;
    QTest::newRow("192: 200 %") << 192 << 26 << true;
    QTest::newRow("288: 300 %") << 288 << 39 << true;
    // 13 * 72 / 96 = 9.75 gives 10; scales() must hold for shrinking as well.
    QTest::newRow("72: below the design") << 72 << 10 << true;
}

void ScalingTest::lineFollowsTheDensity()
{
    QFETCH(int, pixelsPerInch);
    QFETCH(int, line);
    QFETCH(bool, scales);
    QCOMPARE(WindowTextHeightAt(pixelsPerInch), line);
    QCOMPARE(ScaleRule(WindowTextHeightAt(pixelsPerInch)).scales(), scales);
}

PRIZNAK5_TEST_MAIN(ScalingTest)

#include "scaling_test.moc"
