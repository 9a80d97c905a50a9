// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/testmain.h"
#include "toolkit/description/fonts.h"

#include <QFontMetrics>
#include <QTest>

// Checks that NarrowedToFit() picks the widest stretch its caller's fit test accepts, with half
// width as the floor. The table test swaps real measuring for a plain limit on the stretch, so
// that the result can be pinned exactly and the number of tries capped. The last test measures a
// real word instead.
class FontsTest : public QObject {
    Q_OBJECT

private slots:
    void narrowingFindsTheWidestStretchThatFits_data();
    void narrowingFindsTheWidestStretchThatFits();
    void narrowedTextReallyGetsNarrower();
};

void FontsTest::narrowingFindsTheWidestStretchThatFits_data()
{
    QTest::addColumn<int>("widestFitting");
    QTest::addColumn<int>("estimate");
    QTest::addColumn<int>("expected");
    QTest::addColumn<int>("mostTries");

    // 0: the font as it was, its stretch never set.
    QTest::newRow("fits as it is") << 100 << 0 << 0 << 1;
    // Eight tries leave room for the font as it was, the half-width floor and six halvings of the
    // 50 steps between them, as 2^6 = 64.
    QTest::newRow("just too wide") << 99 << 0 << 99 << 8;
    QTest::newRow("a quarter too wide") << 80 << 0 << 80 << 8;
    QTest::newRow("an odd stretch") << 73 << 0 << 73 << 8;
    QTest::newRow("half as wide") << 50 << 0 << 50 << 8;
    // 50 comes back although it does not fit, so a caller cannot take the result as proof of a
    // fit.
    QTest::newRow("never fits: left at half") << 40 << 0 << 50 << 2;
    QTest::newRow("a right estimate") << 98 << 98 << 98 << 3;
    QTest::newRow("an estimate a little wide") << 80 << 82 << 80 << 8;
    QTest::newRow("an estimate a little narrow") << 80 << 79 << 80 << 8;
    QTest::newRow("an estimate out of range") << 80 << 120 << 80 << 8;
}

void FontsTest::narrowingFindsTheWidestStretchThatFits()
{
    QFETCH(int, widestFitting);
    QFETCH(int, estimate);
    QFETCH(int, expected);
    QFETCH(int, mostTries);

    const QFont font = MakeFont({"Arial Unicode MS", -24});
    int tries = 0;
    const QFont narrowed = NarrowedToFit(font, [&](const QFont &candidate) {
        ++tries;
        // An unset stretch reads 0 and means full width, so it is compared as 100.
        const int stretch = candidate.stretch() == 0 ? 100 : candidate.stretch();
        return stretch <= widestFitting;
    }, estimate);
    QCOMPARE(narrowed.stretch(), expected);
    QCOMPARE(narrowed.pixelSize(), 24);
    // Each try loads a font: halving, not walking down a step at a time.
    QVERIFY2(tries <= mostTries, qPrintable(QString::number(tries)));
}

// The font engine honours the stretch: the text the fit was judged on is
// narrower when drawn, not only asked to be.
void FontsTest::narrowedTextReallyGetsNarrower()
{
    const QFont font = MakeFont({"Arial Unicode MS", -24});
    const QString text = QStringLiteral("неверно");
    const int room = QFontMetrics(font).horizontalAdvance(text) * 3 / 4;
    const QFont narrowed = NarrowedToFit(font, [&](const QFont &candidate) {
        return QFontMetrics(candidate).horizontalAdvance(text) <= room;
    });
    // Strictly between the ends: 50 could also mean that nothing fitted, and an untouched font
    // would have stretch 0.
    QVERIFY(narrowed.stretch() > 50 && narrowed.stretch() < 100);
    QVERIFY(QFontMetrics(narrowed).horizontalAdvance(text) <= room);
    QCOMPARE(QFontMetrics(narrowed).height(), QFontMetrics(font).height());
}

PRIZNAK5_TEST_MAIN(FontsTest)

#include "fonts_test.moc"
