// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/paintcounter.h"
#include "tests/support/testmain.h"
#include "toolkit/controls/tshape.h"

#include <QMouseEvent>
#include <QTest>
#include <QWidget>

#include <functional>
#include <memory>

// Checks a shape control in three ways: the geometry worked out from kind, size and pen width,
// whether a setter leads to a repaint, and how mouse presses reach the handler. Tables of rows
// drive these checks; the metatype declarations let the toolkit's own types serve as table
// columns. The widgets are rebuilt for every row, so no state carries over from one to the next.
// The geometry check uses only a free function, the repaint check shows the host window, and the
// mouse checks send events straight to the shape without showing it.
Q_DECLARE_METATYPE(TShapeType)
Q_DECLARE_METATYPE(TBrushStyle)
Q_DECLARE_METATYPE(TMouseButton)

namespace {

// Two different fills: going from one to the other is a change, while setting the same one again
// is none.
constexpr TColor LightGreen = 0x00DCFFDC;
constexpr TColor LightPink = 0x00DCDCFF;

// A setter called on the shape, as a handler or a new layout calls it.
using ShapeChange = std::function<void(TShape &)>;

// One recorded handler call, kept by value so that it can be compared after the event has been
// delivered.
struct MouseDown {
    TMouseButton button;
    TShiftState shift;
    QPoint at;
};

} // namespace

// The macro specialises a template at global scope, so it has to stand outside the unnamed
// namespace that holds the alias.
Q_DECLARE_METATYPE(ShapeChange)

class ShapeTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void figureFollowsPenWidthAndKind_data();
    void figureFollowsPenWidthAndKind();

    void repaintsOnlyWhenASetterChangesSomething_data();
    void repaintsOnlyWhenASetterChangesSomething();

    void pressesRaiseMouseDownOnce_data();
    void pressesRaiseMouseDownOnce();
    void otherButtonsRaiseNothing();

private:
    // Waits until a repaint pass that the sentinel forces has run, so that a
    // repaint the shape asked for would have arrived by then as well.

    std::unique_ptr<QWidget> m_host;
    // Both children belong to m_host; these plain pointers are valid only between init() and
    // cleanup().
    TShape *m_shape = nullptr;
    QWidget *m_sentinel = nullptr;
};

// Qt Test runs this before every test function and again before every data row.
void ShapeTest::init()
{
    m_host = std::make_unique<QWidget>();
    m_host->resize(200, 100);
    m_shape = new TShape(m_host.get());
    m_shape->setGeometry(10, 10, 60, 37);
    m_sentinel = new QWidget(m_host.get());
    // The sentinel spans x 120 to 139 and the shape x 10 to 69, so they do not overlap and
    // repainting one does not require repainting the other.
    m_sentinel->setGeometry(120, 10, 20, 20);
}

void ShapeTest::cleanup()
{
    // Deleting the host deletes its children too, so the pointers to them are cleared right after.
    m_host.reset();
    m_shape = nullptr;
    m_sentinel = nullptr;
}

// The rows expect an inset of pen div 2 and a size of side - pen + 1, with pen 0 counted as 1. Pen
// 3 on 60 x 37 gives inset 1 and 58 x 35. The corner diameter is a quarter of the smaller
// remaining side, rounded down, and 0 for kinds without rounded corners.
void ShapeTest::figureFollowsPenWidthAndKind_data()
{
    QTest::addColumn<TShapeType>("type");
    QTest::addColumn<int>("w");
    QTest::addColumn<int>("h");
    QTest::addColumn<int>("pen");
    QTest::addColumn<QRect>("expectedRect");
    QTest::addColumn<int>("expectedCorner");

    QTest::newRow("cover: the outline runs along the card's edges, corners 37 div 4")
        << TShapeType::stRoundRect << 60 << 37 << 1 << QRect(0, 0, 60, 37) << 9;
    QTest::newRow("swatch: a plain rectangle along the box")
        << TShapeType::stRectangle << 20 << 10 << 1 << QRect(0, 0, 20, 10) << 0;
    QTest::newRow("ellipse fills the box like a rectangle")
        << TShapeType::stEllipse << 60 << 37 << 1 << QRect(0, 0, 60, 37) << 0;
    QTest::newRow("a wide pen moves the figure inwards by half its width")
        << TShapeType::stRectangle << 60 << 37 << 3 << QRect(1, 1, 58, 35) << 0;
    QTest::newRow("an even pen width: corners from the smaller side after the pen")
        << TShapeType::stRoundRect << 60 << 37 << 2 << QRect(1, 1, 59, 36) << 9;
    QTest::newRow("no pen takes the same box as a 1-pixel pen")
        << TShapeType::stRectangle << 20 << 10 << 0 << QRect(0, 0, 20, 10) << 0;
    QTest::newRow("no pen on a rounded rectangle")
        << TShapeType::stRoundRect << 60 << 37 << 0 << QRect(0, 0, 60, 37) << 9;
    // The side is the smaller one, 37, and the leftover is halved: (60 - 37) div 2 = 11.
    QTest::newRow("square in a wide box is centred left to right")
        << TShapeType::stSquare << 60 << 37 << 1 << QRect(11, 0, 37, 37) << 0;
    QTest::newRow("square centring rounds down on an odd leftover")
        << TShapeType::stSquare << 62 << 37 << 1 << QRect(12, 0, 37, 37) << 0;
    QTest::newRow("round square in a tall box is centred top to bottom")
        << TShapeType::stRoundSquare << 37 << 60 << 1 << QRect(0, 11, 37, 37) << 9;
    QTest::newRow("circle is centred like a square")
        << TShapeType::stCircle << 60 << 37 << 1 << QRect(11, 0, 37, 37) << 0;
    // The pen leaves 38 x 18, so the circle is 18 wide and the leftover 20 puts it 10 further
    // right than the inset of 1.
    QTest::newRow("circle with a wide pen keeps the pen inset")
        << TShapeType::stCircle << 40 << 20 << 3 << QRect(1 + 10, 1, 18, 18) << 0;
}

void ShapeTest::figureFollowsPenWidthAndKind()
{
    QFETCH(TShapeType, type);
    QFETCH(int, w);
    QFETCH(int, h);
    QFETCH(int, pen);
    QFETCH(QRect, expectedRect);
    QFETCH(int, expectedCorner);

    const ShapeFigure figure = ShapeFigureFor(type, w, h, pen);
    QCOMPARE(figure.rect, expectedRect);
    QCOMPARE(figure.cornerDiameter, expectedCorner);
}

void ShapeTest::repaintsOnlyWhenASetterChangesSomething_data()
{
    QTest::addColumn<TBrushStyle>("startStyle");
    QTest::addColumn<TColor>("startColor");
    QTest::addColumn<ShapeChange>("change");
    QTest::addColumn<bool>("repaints");

    const auto solid = TBrushStyle::bsSolid;
    const auto clear = TBrushStyle::bsClear;
    // These helpers capture by value because the stored function runs in the test, after this
    // function and its locals are gone.
    const auto brushStyle = [](TBrushStyle style) {
        return ShapeChange([style](TShape &shape) { shape.setBrushStyle(style); });
    };
    const auto brushColor = [](TColor color) {
        return ShapeChange([color](TShape &shape) { shape.setBrushColor(color); });
    };
    const auto kind = [](TShapeType type) {
        return ShapeChange([type](TShape &shape) { shape.setShape(type); });
    };
    const auto pen = [](TPen pen) { return ShapeChange([pen](TShape &shape) { shape.setPen(pen); }); };
    const auto designScale = [](qreal windowPixels) {
        return ShapeChange([windowPixels](TShape &shape) { shape.setDesignScale({windowPixels}); });
    };
    QTest::newRow("clear on clear white: no repaint") << clear << clWhite << brushStyle(clear) << false;
    QTest::newRow("clear on a verdict colour: repaint") << solid << LightGreen << brushStyle(clear) << true;
    QTest::newRow("a colour on a clear brush: repaint") << clear << clWhite << brushColor(LightPink) << true;
    QTest::newRow("the same colour again: no repaint") << solid << LightPink << brushColor(LightPink) << false;
    QTest::newRow("another colour: repaint") << solid << LightPink << brushColor(LightGreen) << true;
    // This row and the pen rows count on the test starting from stRoundRect and a clGray pen of
    // width 1; change them together.
    QTest::newRow("the same kind: no repaint") << solid << clWhite << kind(TShapeType::stRoundRect) << false;
    QTest::newRow("another kind: repaint") << solid << clWhite << kind(TShapeType::stEllipse) << true;
    QTest::newRow("the same pen: no repaint") << solid << clWhite << pen({clGray, 1}) << false;
    QTest::newRow("another pen colour: repaint") << solid << clWhite << pen({clBlack, 1}) << true;
    QTest::newRow("another pen width: repaint") << solid << clWhite << pen({clGray, 2}) << true;
    // The test sets no scale beforehand, so this row also requires a new shape to start at 1.0.
    QTest::newRow("the same design scale: no repaint") << solid << clWhite << designScale(1.0) << false;
    QTest::newRow("another design scale: repaint") << solid << clWhite << designScale(1.25) << true;
}

void ShapeTest::repaintsOnlyWhenASetterChangesSomething()
{
    QFETCH(TBrushStyle, startStyle);
    QFETCH(TColor, startColor);
    QFETCH(ShapeChange, change);
    QFETCH(bool, repaints);

    m_shape->setShape(TShapeType::stRoundRect);
    m_shape->setPen({clGray, 1});
    m_shape->setBrushColor(startColor);
    // The style is set after the colour, so that the row starts with startStyle whatever setting a
    // colour does to the style.
    m_shape->setBrushStyle(startStyle);
    m_host->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_host.get()));
    // Paints caused by showing the window and by the setup must be over before counting starts, or
    // they would be taken for the change's own.
    QVERIFY(FlushRepaints(m_sentinel));

    PaintCounter shapePaints(m_shape);
    change(*m_shape);
    // Without this wait a count of zero could just mean that the repaint had not arrived yet.
    QVERIFY(FlushRepaints(m_sentinel));

    // Only whether it painted matters, since the number of paint events for one change is not
    // fixed.
    QCOMPARE(shapePaints.count() > 0, repaints);
}

void ShapeTest::pressesRaiseMouseDownOnce_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<bool>("doubleClick");
    QTest::addColumn<TMouseButton>("expectedButton");
    QTest::addColumn<bool>("expectedDouble");

    QTest::newRow("left press") << Qt::LeftButton << false << TMouseButton::mbLeft << false;
    QTest::newRow("right press") << Qt::RightButton << false << TMouseButton::mbRight << false;
    QTest::newRow("middle press") << Qt::MiddleButton << false << TMouseButton::mbMiddle << false;
    // Qt delivers the second press of a double-click as MouseButtonDblClick in place of a
    // MouseButtonPress, so the handler must be raised from that event too.
    QTest::newRow("second press of a left double-click")
        << Qt::LeftButton << true << TMouseButton::mbLeft << true;
    QTest::newRow("second press of a right double-click")
        << Qt::RightButton << true << TMouseButton::mbRight << true;
}

void ShapeTest::pressesRaiseMouseDownOnce()
{
    QFETCH(Qt::MouseButton, button);
    QFETCH(bool, doubleClick);
    QFETCH(TMouseButton, expectedButton);
    QFETCH(bool, expectedDouble);

    QList<MouseDown> calls;
    QObject *sender = nullptr;
    // The handler refers to this function's locals, so it may run only while the function does.
    m_shape->OnMouseDown = [&](QObject *from, TMouseButton pressed, TShiftState shift, int x, int y) {
        sender = from;
        calls.append({pressed, shift, QPoint(x, y)});
    };
    // The two coordinates differ, so swapping x and y would show.
    const QPoint at(7, 30);
    const QEvent::Type type = doubleClick ? QEvent::MouseButtonDblClick : QEvent::MouseButtonPress;
    QMouseEvent press(type, at, m_shape->mapToGlobal(at), button, button, Qt::ShiftModifier);
    // sendEvent delivers before it returns, so the results can be checked at once.
    QApplication::sendEvent(m_shape, &press);

    QCOMPARE(calls.size(), 1);
    QCOMPARE(sender, m_shape);
    QCOMPARE(calls[0].button, expectedButton);
    QCOMPARE(calls[0].at, at);
    // Shift is held during the press, yet the expected state leaves it out: it is empty, or just
    // ssDouble for a double-click.
    QCOMPARE(calls[0].shift, expectedDouble ? TShiftState(TShiftFlag::ssDouble) : TShiftState());
    QVERIFY(press.isAccepted());
}

// A button the toolkit has no name for passes the press on to the parent.
void ShapeTest::otherButtonsRaiseNothing()
{
    int calls = 0;
    m_shape->OnMouseDown = [&](QObject *, TMouseButton, TShiftState, int, int) { ++calls; };
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), m_shape->mapToGlobal(QPointF(5, 5)),
                      Qt::BackButton, Qt::BackButton, Qt::NoModifier);
    QApplication::sendEvent(m_shape, &press);
    QCOMPARE(calls, 0);
    // The host is a plain QWidget, which ignores presses as well, so the event comes back
    // unaccepted after being passed up.
    QVERIFY(!press.isAccepted());
}

PRIZNAK5_TEST_MAIN(ShapeTest)

#include "shape_test.moc"
