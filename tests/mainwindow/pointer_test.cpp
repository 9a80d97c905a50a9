// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/form1test.h"
#include "tests/support/testmain.h"

#include "mainwindow/tform1.h"
#include "mainwindow/unit1.h"
#include "toolkit/controls/tbutton.h"
#include "toolkit/controls/tshape.h"
#include "toolkit/controls/tspeedbutton.h"

#include <QTest>
#include <QWindow>

namespace {

enum class Spot { Middle, TopLeft, TopRight, BottomLeft, BottomRight };

// QRect's right() and bottom() are the last column and row inside the box, so the corners returned
// are pixels of the box and not points just past it: a 60 x 40 box at (10, 20) has its bottom
// right corner at (69, 59).
QPoint PointIn(const QRect &box, Spot spot)
{
    switch (spot) {
    case Spot::Middle: return box.center();
    case Spot::TopLeft: return box.topLeft();
    case Spot::TopRight: return box.topRight();
    case Spot::BottomLeft: return box.bottomLeft();
    case Spot::BottomRight: return box.bottomRight();
    }
    // Reached for a value that is none of the enumerators.
    return {};
}

} // namespace

// Needed for Spot to be a column type in the test tables. The macro specialises a Qt template, so
// it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Spot)

// Which control a press reaches and which pointer shape the window shows: the
// topmost control whose box holds the point, every point of the box counting.
class PointerTest : public Form1Test {
    Q_OBJECT

private slots:
    void init();

    void pressAnywhereInACardsBoxReachesItsCover_data();
    void pressAnywhereInACardsBoxReachesItsCover();
    void pressOutsideTheCardsChangesNothing_data();
    void pressOutsideTheCardsChangesNothing();

    void pointerIsTheHandOverCoveredCardsOnly_data();
    void pointerIsTheHandOverCoveredCardsOnly();
    void pointerOverARevealedCardIsTheArrow();

private:
    // The shape the window itself takes once the mouse has moved there.
    static Qt::CursorShape WindowPointerAfterMovingTo(const QPoint &point);
};

void PointerTest::init()
{
    // QTest calls this init() before each data row in place of the inherited one, so the base has
    // to be called by name. It comes first because ShowForm() needs the form it sets up.
    Form1Test::init();
    QVERIFY(ShowForm());
}

Qt::CursorShape PointerTest::WindowPointerAfterMovingTo(const QPoint &point)
{
    // Qt drops a move to where the pointer already is: come from elsewhere.
    QTest::mouseMove(Form1, point.x() < 267 ? QPoint(530, 5) : QPoint(3, 5));
    // The first move parks the pointer in the opposite half of the window: a point at x 85 is
    // approached from x 530, one at x 410 from x 3. This second move is therefore a real one, even
    // if the pointer was left on the point earlier.
    QTest::mouseMove(Form1, point);
    // Read from the native window, which exists once the form has been shown, and not from a
    // widget's own cursor property.
    return Form1->windowHandle()->cursor().shape();
}

void PointerTest::pressAnywhereInACardsBoxReachesItsCover_data()
{
    QTest::addColumn<int>("card");
    QTest::addColumn<Spot>("spot");

    for (const int card : {1, 5, 8, 11, 15}) {
        QTest::addRow("card %d, middle", card) << card << Spot::Middle;
        QTest::addRow("card %d, top left corner pixel", card) << card << Spot::TopLeft;
        QTest::addRow("card %d, top right corner pixel", card) << card << Spot::TopRight;
        QTest::addRow("card %d, bottom left corner pixel", card) << card << Spot::BottomLeft;
        QTest::addRow("card %d, bottom right corner pixel", card) << card << Spot::BottomRight;
    }
}

void PointerTest::pressAnywhereInACardsBoxReachesItsCover()
{
    QFETCH(int, card);
    QFETCH(Spot, spot);

    const QPoint point = PointIn(CardBox(card), spot);
    // childAt() returns the topmost child at the point. The corner pixels are the hard case, since
    // the rounded outline paints nothing there and the cover must still be hit.
    QCOMPARE(Form1->childAt(point), Cover(card));
    QTest::mouseClick(Form1, Qt::LeftButton, {}, point);
    // Going over the whole board also catches a press that reveals a neighbour along with the card
    // meant.
    for (int other = 1; other <= CardCount; ++other) {
        if (other == card)
            QVERIFY(IsRevealed(other));
        else
            QVERIFY2(IsCovered(other), qPrintable(QString::number(other)));
    }
}

void PointerTest::pressOutsideTheCardsChangesNothing_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<Qt::MouseButton>("button");

    const struct {
        const char *name;
        QPoint point;
    } places[] = {
        {"first column of the gap between cards 1 and 2", {80, 110}},
        {"last column of the gap between cards 1 and 2", {89, 96}},
        {"gap between cards 14 and 15", {295, 244}},
        {"first row of the gap between rows 1 and 2", {50, 133}},
        {"last row of the gap between rows 2 and 3", {20, 207}},
        {"diagonal gap between four cards", {85, 140}},
        {"swatch of \"верно\"", {410, 261}},
        {"swatch of \"неверно\"", {400, 280}},
        {"the word \"верно\"", {445, 258}},
        {"the word \"неверно\"", {470, 285}},
        {"the task text", {100, 30}},
        {"the picture", {480, 80}},
        {"bare window", {385, 110}},
        {"group box", {30, 370}},
    };
    // Two rows per place: the right button must be as harmless there as the left.
    for (const auto &place : places) {
        QTest::addRow("left press on %s", place.name) << place.point << Qt::LeftButton;
        QTest::addRow("right press on %s", place.name) << place.point << Qt::RightButton;
    }
}

void PointerTest::pressOutsideTheCardsChangesNothing()
{
    QFETCH(QPoint, point);
    QFETCH(Qt::MouseButton, button);

    // Taken before the clicks. Deals() is compared besides Board(), so that a change in either one
    // fails the row.
    const BoardState before = Board();
    const int deals = Deals();
    QTest::mouseClick(Form1, button, {}, point);
    // A double click follows the single one, since its second press reaches a widget as a
    // different event and could be handled elsewhere.
    QTest::mouseDClick(Form1, button, {}, point);
    QCOMPARE(Board(), before);
    QCOMPARE(Deals(), deals);
    // An unchanged board is not enough: a press that closed the window would leave the board alone
    // too.
    QVERIFY(Form1->isVisible());
}

void PointerTest::pointerIsTheHandOverCoveredCardsOnly_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<Qt::CursorShape>("shape");

    for (const int card : {1, 3, 6, 10, 13, 15}) {
        const QRect box = CardBox(card);
        QTest::addRow("card %d middle", card) << box.center() << Qt::PointingHandCursor;
        // The bottom right pixel lies outside the rounded outline but inside the box, and the hand
        // has to show there as well.
        QTest::addRow("card %d corner pixel", card) << box.bottomRight() << Qt::PointingHandCursor;
    }
    QTest::newRow("gap between columns") << QPoint(85, 110) << Qt::ArrowCursor;
    QTest::newRow("gap between rows") << QPoint(50, 140) << Qt::ArrowCursor;
    QTest::newRow("task text") << QPoint(100, 30) << Qt::ArrowCursor;
    QTest::newRow("picture") << QPoint(480, 80) << Qt::ArrowCursor;
    QTest::newRow("swatch") << QPoint(410, 261) << Qt::ArrowCursor;
    QTest::newRow("legend word") << QPoint(445, 258) << Qt::ArrowCursor;
    QTest::newRow("bare window") << QPoint(385, 110) << Qt::ArrowCursor;
    QTest::newRow("group box frame") << QPoint(12, 330) << Qt::ArrowCursor;
    QTest::newRow("\"повторить\"") << QPoint(122 + 69, 355) << Qt::ArrowCursor;
    QTest::newRow("\"выход\"") << QPoint(390 + 60, 355) << Qt::ArrowCursor;
}

void PointerTest::pointerIsTheHandOverCoveredCardsOnly()
{
    QFETCH(QPoint, point);
    QFETCH(Qt::CursorShape, shape);

    // Asked twice on purpose: for the shape that belongs to the point, then for the one the window
    // has taken after mouse moves. An error in either the lookup or the updating shows up.
    QCOMPARE(PointerAt(point), shape);
    QCOMPARE(WindowPointerAfterMovingTo(point), shape);
}

void PointerTest::pointerOverARevealedCardIsTheArrow()
{
    const QPoint middle = CardBox(7).center();
    // The click leaves the pointer on the card it has just revealed, so the checks below cover
    // both a lookup without a move and real moves away and back.
    QTest::mouseClick(Form1, Qt::LeftButton, {}, middle);
    QVERIFY(IsRevealed(7));
    QCOMPARE(PointerAt(middle), Qt::ArrowCursor);
    QCOMPARE(PointerAt(CardBox(7).topLeft()), Qt::ArrowCursor);
    // Going to the covered card 8 first makes the window take the hand, so the arrow on the next
    // line must come from a fresh change and cannot be left over.
    QCOMPARE(WindowPointerAfterMovingTo(CardBox(8).center()), Qt::PointingHandCursor);
    QCOMPARE(WindowPointerAfterMovingTo(middle), Qt::ArrowCursor);
    QCOMPARE(PointerAt(CardBox(8).center()), Qt::PointingHandCursor);

    // A new deal covers it again, and the hand comes back.
    QTest::mouseClick(Form1->B1, Qt::LeftButton);
    // Checked before the pointer, so that a deal which failed to cover the card is reported as
    // that and not as a wrong shape.
    QVERIFY(IsCovered(7));
    QCOMPARE(PointerAt(middle), Qt::PointingHandCursor);
    QCOMPARE(WindowPointerAfterMovingTo(middle), Qt::PointingHandCursor);
}

PRIZNAK5_TEST_MAIN(PointerTest)

#include "pointer_test.moc"
