// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/testmain.h"
#include "toolkit/controls/brush.h"

#include <QTest>

Q_DECLARE_METATYPE(TBrushStyle)

namespace {

// The low byte is red, so this reads as red 220, green 255, blue 220. LightPink below has FF in
// the low byte and reads as 255, 220, 220.
constexpr TColor LightGreen = 0x00DCFFDC;
constexpr TColor LightPink = 0x00DCDCFF;

// Tells the test which of the two setters a row exercises. The argument column of the other setter
// is then ignored.
enum class Setter { Style, Color };

// A clear brush can only be white, so these are all the starting points the
// two setters can ever meet.
TBrush BrushWith(TBrushStyle style, TColor color)
{
    // The order matters: setting a colour makes the brush solid, so the style has to come last for
    // a clear brush to stay clear. Clearing also resets the colour to white, so a clear start with
    // any other colour would fail the check on the starting point.
    TBrush brush;
    brush.setColor(color);
    brush.setStyle(style);
    return brush;
}

} // namespace

// Stands outside the unnamed namespace because the macro specialises a Qt template, which has to
// happen at global scope. QFETCH needs the type registered in this way.
Q_DECLARE_METATYPE(Setter)

class BrushTest : public QObject {
    Q_OBJECT

private slots:
    void settersKeepStyleAndColourConsistent_data();
    void settersKeepStyleAndColourConsistent();
    void newBrushIsSolidWhite();
};

void BrushTest::settersKeepStyleAndColourConsistent_data()
{
    QTest::addColumn<TBrushStyle>("startStyle");
    QTest::addColumn<TColor>("startColor");
    QTest::addColumn<Setter>("setter");
    QTest::addColumn<TBrushStyle>("styleArgument");
    QTest::addColumn<TColor>("colorArgument");
    QTest::addColumn<TBrushStyle>("expectedStyle");
    QTest::addColumn<TColor>("expectedColor");
    QTest::addColumn<bool>("changed");

    const auto solid = TBrushStyle::bsSolid;
    const auto clear = TBrushStyle::bsClear;
    // TColor{} only fills the unused colour column of the style rows.
    QTest::newRow("clear on a coloured brush resets the colour to white")
        << solid << LightGreen << Setter::Style << clear << TColor{} << clear << clWhite << true;
    QTest::newRow("clear on solid white changes the style only")
        << solid << clWhite << Setter::Style << clear << TColor{} << clear << clWhite << true;
    QTest::newRow("clear on clear white changes nothing")
        << clear << clWhite << Setter::Style << clear << TColor{} << clear << clWhite << false;
    QTest::newRow("solid on clear keeps white")
        << clear << clWhite << Setter::Style << solid << TColor{} << solid << clWhite << true;
    QTest::newRow("solid on solid keeps the colour and changes nothing")
        << solid << LightPink << Setter::Style << solid << TColor{} << solid << LightPink << false;
    QTest::newRow("a colour on a clear brush makes it solid")
        << clear << clWhite << Setter::Color << solid << LightGreen << solid << LightGreen << true;
    // The colour stays white, yet the setter must report a change because the style went from
    // clear to solid. A setter that compared colours alone would fail here.
    QTest::newRow("white on a clear brush still makes it solid")
        << clear << clWhite << Setter::Color << solid << clWhite << solid << clWhite << true;
    QTest::newRow("the same colour on a solid brush changes nothing")
        << solid << LightPink << Setter::Color << solid << LightPink << solid << LightPink << false;
    QTest::newRow("another colour on a solid brush replaces it")
        << solid << LightGreen << Setter::Color << solid << LightPink << solid << LightPink << true;
    // The stored value must still be clBtnFace itself, not the red, green and blue it stands for.
    QTest::newRow("a system colour is kept as its index")
        << solid << clWhite << Setter::Color << solid << clBtnFace << solid << clBtnFace << true;
}

void BrushTest::settersKeepStyleAndColourConsistent()
{
    QFETCH(TBrushStyle, startStyle);
    QFETCH(TColor, startColor);
    QFETCH(Setter, setter);
    QFETCH(TBrushStyle, styleArgument);
    QFETCH(TColor, colorArgument);
    QFETCH(TBrushStyle, expectedStyle);
    QFETCH(TColor, expectedColor);
    QFETCH(bool, changed);

    TBrush brush = BrushWith(startStyle, startColor);
    // Confirms the starting point first, so that a failure further down can be blamed on the
    // setter under test.
    QCOMPARE(brush.style(), startStyle);
    QCOMPARE(brush.color(), startColor);

    // Both setters return whether they changed anything. The result is kept until the end, so
    // style and colour are compared before it.
    const bool reported =
        setter == Setter::Style ? brush.setStyle(styleArgument) : brush.setColor(colorArgument);

    QCOMPARE(brush.style(), expectedStyle);
    QCOMPARE(brush.color(), expectedColor);
    QCOMPARE(reported, changed);
}

void BrushTest::newBrushIsSolidWhite()
{
    const TBrush brush;
    QCOMPARE(brush.style(), TBrushStyle::bsSolid);
    QCOMPARE(brush.color(), clWhite);
}

PRIZNAK5_TEST_MAIN(BrushTest)

#include "brush_test.moc"
