// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/testmain.h"
#include "toolkit/controls/colors.h"

#include <QColor>
#include <QTest>

// The window's colours as it was designed with them: the standard light
// desktop scheme, whatever scheme the desktop has now.
class ColorsTest : public QObject {
    Q_OBJECT

private slots:
    void systemColourIsTheStandardLightSchemes_data();
    void systemColourIsTheStandardLightSchemes();
    void plainColourIsRedGreenBlueFromTheLowByte_data();
    void plainColourIsRedGreenBlueFromTheLowByte();
};

void ColorsTest::systemColourIsTheStandardLightSchemes_data()
{
    QTest::addColumn<TColor>("color");
    QTest::addColumn<QColor>("expected");

    // The expected values are fixed numbers, not read from the desktop's palette, so a dark theme
    // must not alter the outcome.
    QTest::newRow("window") << clWindow << QColor(255, 255, 255);
    QTest::newRow("window text") << clWindowText << QColor(0, 0, 0);
    QTest::newRow("highlight") << clHighlight << QColor(0, 120, 215);
    QTest::newRow("highlighted text") << clHighlightText << QColor(255, 255, 255);
    QTest::newRow("button face") << clBtnFace << QColor(240, 240, 240);
    QTest::newRow("button shadow") << clBtnShadow << QColor(160, 160, 160);
    QTest::newRow("gray text") << clGrayText << QColor(109, 109, 109);
    QTest::newRow("button text") << clBtnText << QColor(0, 0, 0);
    QTest::newRow("button highlight") << clBtnHighlight << QColor(255, 255, 255);
    QTest::newRow("3D dark shadow") << cl3DDkShadow << QColor(105, 105, 105);
    QTest::newRow("3D light") << cl3DLight << QColor(227, 227, 227);
    QTest::newRow("tooltip text") << clInfoText << QColor(0, 0, 0);
    QTest::newRow("tooltip background") << clInfoBk << QColor(255, 255, 225);
    // Builds a system colour by hand from the flag and index 2, so the lookup has to cover more
    // than the named constants above.
    QTest::newRow("an index the window never names") << TColor(SystemColorFlag | 2)
                                                      << QColor(240, 240, 240);
}

void ColorsTest::systemColourIsTheStandardLightSchemes()
{
    QFETCH(TColor, color);
    QFETCH(QColor, expected);

    // Checks the kind of colour first: a system colour carries SystemColorFlag and an index, where
    // a plain one carries red, green and blue bytes.
    QVERIFY(IsSystemColor(color));
    QCOMPARE(ColorToQColor(color), expected);
}

void ColorsTest::plainColourIsRedGreenBlueFromTheLowByte_data()
{
    QTest::addColumn<TColor>("color");
    QTest::addColumn<QColor>("expected");

    QTest::newRow("gray") << clGray << QColor(128, 128, 128);
    QTest::newRow("money green") << clMoneyGreen << QColor(192, 220, 192);
    // Three different bytes show the order: 0x11 is red, 0x22 green and 0x33 blue. The rows above
    // would pass with red and blue swapped, since those two are equal in both.
    QTest::newRow("red in the low byte") << TColor(0x00332211) << QColor(0x11, 0x22, 0x33);
}

void ColorsTest::plainColourIsRedGreenBlueFromTheLowByte()
{
    QFETCH(TColor, color);
    QFETCH(QColor, expected);

    // Guards the opposite case, so a plain colour cannot pass by way of the system table.
    QVERIFY(!IsSystemColor(color));
    QCOMPARE(ColorToQColor(color), expected);
}

PRIZNAK5_TEST_MAIN(ColorsTest)

#include "colors_test.moc"
