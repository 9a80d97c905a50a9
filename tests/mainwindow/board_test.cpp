// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/form1test.h"
#include "tests/support/paintcounter.h"
#include "tests/support/testmain.h"

#include "drill/numberpool.h"
#include "mainwindow/tform1.h"
#include "mainwindow/unit1.h"
#include "tests/support/expectedfill.h"
#include "toolkit/controls/tbutton.h"
#include "toolkit/controls/tlabel.h"
#include "toolkit/controls/tshape.h"

#include <QEvent>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QSet>
#include <QTest>

#include <memory>
#include <vector>

namespace {

using Cards = QList<int>;

// Below the digits, inside the outline: where a card shows its fill.
QPoint Interior(const QRect &box)
{
    // QRect::bottom() is the last row inside the box, so with a top of 10 and a height of 40 it is
    // 49 and the point lies on row 47. The horizontal centre keeps it away from the rounded
    // corners.
    return QPoint(box.center().x(), box.bottom() - 2);
}

// Records the mouse presses that reach one control.
class PressLog : public QObject {
public:
    // The log becomes a child of the control it watches, yet the tests create it on the stack.
    // That works because the log goes out of scope first and detaches itself from its parent, so
    // the control never deletes it.
    explicit PressLog(QWidget *control)
        : QObject(control)
    {
        control->installEventFilter(this);
    }

    QList<QEvent::Type> presses;

protected:
    // Sees an event before the control does and only notes it. The base class returns false, so
    // the press still goes on to the control; returning true would swallow it and the card would
    // never be revealed.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Qt can deliver the second press of a double click as a MouseButtonDblClick instead of a
        // MouseButtonPress, so both types count as a press.
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
            presses.append(event->type());
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

// The fifteen cards: a press reveals a card's verdict colour, "повторить"
// covers every card again with new numbers.
class BoardTest : public Form1Test {
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and again before each data row, so no row
    // inherits cards revealed by the one before.
    void init();

    void pressRevealsTheCardAtThePress_data();
    void pressRevealsTheCardAtThePress();
    void doubleClickRevealsOnceAndTheSecondPressReachesTheLabel_data();
    void doubleClickRevealsOnceAndTheSecondPressReachesTheLabel();
    void revealedCoversCollectAtTheBottomMostRecentLowest_data();
    void revealedCoversCollectAtTheBottomMostRecentLowest();
    void furtherPressesOnARevealedCardChangeNothing_data();
    void furtherPressesOnARevealedCardChangeNothing();

    void dealCoversEveryCardWithNewNumbers_data();
    void dealCoversEveryCardWithNewNumbers();
    void dealRepaintsOnlyTheCardsItChanges_data();
    void dealRepaintsOnlyTheCardsItChanges();
    void unchangedCaptionIsNotRepainted();

private:
    static void Reveal(const Cards &cards);
    static void PressRepeat();
    // What the window shows on the screen, after the repaints it asked for.
    static QImage OnScreen();
};

void BoardTest::init()
{
    Form1Test::init();
    // When this fails, Qt Test skips the test function that was about to run, so the tests below
    // can rely on a shown window.
    QVERIFY(ShowForm());
}

void BoardTest::Reveal(const Cards &cards)
{
    // The clicks go to the window at the card's place, not to a cover directly, so whichever
    // control lies on top there gets them. The order of the list matters: the last card named ends
    // up with the lowest cover.
    for (const int card : cards)
        QTest::mouseClick(Form1, Qt::LeftButton, {}, CardBox(card).center());
}

void BoardTest::PressRepeat()
{
    // Without a position QTest clicks the middle of the widget. B1 is a window of its own inside
    // the group box, so it is addressed directly.
    QTest::mouseClick(Form1->B1, Qt::LeftButton);
}

QImage BoardTest::OnScreen()
{
    // Reads pixels already on the screen, so a repaint still waiting in the event loop does not
    // show yet. The image starts at the window's own corner, which lets CardBox() coordinates
    // index it directly while one logical pixel is one device pixel.
    return Form1->screen()->grabWindow(Form1->winId()).toImage();
}

void BoardTest::pressRevealsTheCardAtThePress_data()
{
    QTest::addColumn<int>("card");
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<QPoint>("pressAt");
    QTest::addColumn<QPoint>("releaseAt");

    QTest::newRow("left press, released on another card")
        << 1 << Qt::LeftButton << CardBox(1).center() << CardBox(2).center();
    // The corner pixel belongs to the control's box although it lies outside the rounded outline,
    // so this row shows that the whole rectangle takes presses.
    QTest::newRow("right press at a corner, released in a gap")
        << 8 << Qt::RightButton << CardBox(8).topLeft() << QPoint(85, 140);
    QTest::newRow("middle press, released on the legend")
        << 15 << Qt::MiddleButton << CardBox(15).center() << QPoint(445, 258);
    // bottomRight() is the last pixel still inside the card. The release point lies on B1, which
    // covers x 122 to 259 and y 340 to 369 in window coordinates, so a release alone is shown not
    // to deal.
    QTest::newRow("left press, released on \"повторить\"")
        << 12 << Qt::LeftButton << CardBox(12).bottomRight() << QPoint(191, 355);
    QTest::newRow("right press, released on the same card")
        << 4 << Qt::RightButton << CardBox(4).center() << CardBox(4).topRight();
}

void BoardTest::pressRevealsTheCardAtThePress()
{
    QFETCH(int, card);
    QFETCH(Qt::MouseButton, button);
    QFETCH(QPoint, pressAt);
    QFETCH(QPoint, releaseAt);

    const int deals = Deals();
    QTest::mousePress(Form1, button, {}, pressAt);

    // Checked while the button is still down, which ties the reveal to the press and not to the
    // completed click.
    QVERIFY(IsRevealed(card));
    // The windowless list runs from the bottom of the stack to the top, so first place means the
    // cover has gone beneath every other windowless control, its own label included.
    QCOMPARE(WindowlessNames(Form1).constFirst(), Cover(card)->objectName());
    // The repaint is only requested by the press and arrives through the event loop, hence the
    // retrying comparison. The expected colour is worked out from the number the label shows.
    QTRY_COMPARE(OnScreen().pixelColor(Interior(CardBox(card))), ExpectedFill(Number(card)->caption()));
    for (int other = 1; other <= CardCount; ++other) {
        if (other != card)
            QVERIFY(IsCovered(other));
    }

    // Taken after the press and compared after the release, so anything the release changed on the
    // board would show as a difference.
    const BoardState pressed = Board();
    QTest::mouseRelease(Form1, button, {}, releaseAt);
    QCOMPARE(Board(), pressed);
    QCOMPARE(Deals(), deals);
    QVERIFY(Form1->isVisible());
}

void BoardTest::doubleClickRevealsOnceAndTheSecondPressReachesTheLabel_data()
{
    QTest::addColumn<int>("card");
    QTest::addColumn<Qt::MouseButton>("button");

    QTest::newRow("left double-click") << 3 << Qt::LeftButton;
    QTest::newRow("right double-click") << 9 << Qt::RightButton;
    QTest::newRow("middle double-click") << 13 << Qt::MiddleButton;
}

void BoardTest::doubleClickRevealsOnceAndTheSecondPressReachesTheLabel()
{
    QFETCH(int, card);
    QFETCH(Qt::MouseButton, button);

    // Both logs must be in place before the double click, since they record only what arrives
    // after they are installed.
    PressLog coverPresses(Cover(card));
    PressLog labelPresses(Number(card));
    QTest::mouseDClick(Form1, button, {}, CardBox(card).center());

    QVERIFY(IsRevealed(card));
    // The first press sends the cover to the bottom, so the second one at the same point meets the
    // label. A second entry here would mean the cover had stayed on top.
    QCOMPARE(coverPresses.presses, QList<QEvent::Type>{QEvent::MouseButtonPress});
    // Only the number of entries is compared, since the log accepts a plain press and a
    // double-click press alike.
    QCOMPARE(labelPresses.presses.size(), 1);
    QCOMPARE(WindowlessNames(Form1).constFirst(), Cover(card)->objectName());
}

void BoardTest::revealedCoversCollectAtTheBottomMostRecentLowest_data()
{
    // The first two columns run in parallel, one button for each press; the third lists the
    // revealed covers as the windowless list should begin.
    QTest::addColumn<Cards>("presses");
    QTest::addColumn<QList<Qt::MouseButton>>("buttons");
    QTest::addColumn<Cards>("bottomFirst");

    const auto L = Qt::LeftButton;
    const auto R = Qt::RightButton;
    const auto M = Qt::MiddleButton;
    QTest::newRow("one card") << Cards{6} << QList<Qt::MouseButton>{L} << Cards{6};
    QTest::newRow("three cards, three buttons")
        << Cards{3, 7, 12} << QList<Qt::MouseButton>{L, R, M} << Cards{12, 7, 3};
    // Pressing 3 and 7 gives 7, 3; the second press on 3 meets its label and changes nothing; 12
    // goes below both, giving 12, 7, 3; the last press on 7 is again without effect. If repeated
    // presses moved covers, the result would be 7, 12, 3.
    QTest::newRow("a card pressed again stays where it went")
        << Cards{3, 7, 3, 12, 7} << QList<Qt::MouseButton>{L, L, R, M, L} << Cards{12, 7, 3};
    Cards all;
    Cards allReversed;
    QList<Qt::MouseButton> lefts;
    for (int card = 1; card <= CardCount; ++card) {
        all.append(card);
        // Prepending builds 15 down to 1 alongside 1 up to 15. The two lists then swap roles as
        // presses and expected order in the last two rows.
        allReversed.prepend(card);
        lefts.append(L);
    }
    QTest::newRow("every card in card order") << all << lefts << allReversed;
    QTest::newRow("every card in reverse order") << allReversed << lefts << all;
}

void BoardTest::revealedCoversCollectAtTheBottomMostRecentLowest()
{
    QFETCH(Cards, presses);
    QFETCH(QList<Qt::MouseButton>, buttons);
    QFETCH(Cards, bottomFirst);

    for (qsizetype i = 0; i < presses.size(); ++i)
        QTest::mouseClick(Form1, buttons[i], {}, CardBox(presses[i]).center());

    const QStringList list = WindowlessNames(Form1);
    for (qsizetype i = 0; i < bottomFirst.size(); ++i)
        QCOMPARE(list[i], QStringLiteral("Shape%1").arg(bottomFirst[i]));
    // L_tema heads the list while no card is revealed, so finding it right after the revealed
    // covers proves that no other control slipped below it.
    QCOMPARE(list[bottomFirst.size()], QStringLiteral("L_tema"));
    const QImage screen = OnScreen();
    for (int card = 1; card <= CardCount; ++card) {
        // Asks only whether the card was pressed at all, so a card pressed twice counts the same
        // as one pressed once.
        const bool pressed = presses.contains(card);
        QCOMPARE(pressed ? IsRevealed(card) : IsCovered(card), true);
        const QColor fill = pressed ? ExpectedFill(Number(card)->caption()) : QColor(Qt::white);
        QCOMPARE(screen.pixelColor(Interior(CardBox(card))), fill);
    }
}

void BoardTest::furtherPressesOnARevealedCardChangeNothing_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<bool>("doubleClick");

    QTest::newRow("left") << Qt::LeftButton << false;
    QTest::newRow("right") << Qt::RightButton << false;
    QTest::newRow("middle") << Qt::MiddleButton << false;
    QTest::newRow("left double-click") << Qt::LeftButton << true;
    QTest::newRow("right double-click") << Qt::RightButton << true;
}

void BoardTest::furtherPressesOnARevealedCardChangeNothing()
{
    QFETCH(Qt::MouseButton, button);
    QFETCH(bool, doubleClick);

    // Leaves cover 10 lowest with cover 5 just above it. Moving 10 to the bottom again would not
    // alter the order, so the log on its cover is needed as well to show that no press reached it.
    Reveal({5, 10});
    const BoardState revealed = Board();
    // Installed after Reveal(), so the press that revealed card 10 is not in the log.
    PressLog coverPresses(Cover(10));
    // Label and cover share one box, so even the corner pixel of a revealed card must belong to
    // the label.
    for (const QPoint &point : {CardBox(10).center(), CardBox(10).topLeft()}) {
        if (doubleClick)
            QTest::mouseDClick(Form1, button, {}, point);
        else
            QTest::mouseClick(Form1, button, {}, point);
    }
    QCOMPARE(Board(), revealed);
    QVERIFY(coverPresses.presses.isEmpty());
}

void BoardTest::dealCoversEveryCardWithNewNumbers_data()
{
    QTest::addColumn<Cards>("revealed");

    Cards all;
    for (int card = 1; card <= CardCount; ++card)
        all.append(card);
    QTest::newRow("no card revealed") << Cards{};
    QTest::newRow("three cards revealed") << Cards{2, 9, 14};
    QTest::newRow("only card 1 revealed") << Cards{1};
    QTest::newRow("only card 15 revealed") << Cards{15};
    // mid(1) drops the first element and leaves cards 2 to 15.
    QTest::newRow("every card but card 1 revealed") << all.mid(1);
    QTest::newRow("every card revealed") << all;
}

void BoardTest::dealCoversEveryCardWithNewNumbers()
{
    QFETCH(Cards, revealed);

    Reveal(revealed);
    const QStringList before = Captions();
    const int deals = Deals();
    PressRepeat();

    QCOMPARE(Deals(), deals + 1);
    const QStringList list = WindowlessNames(Form1);
    // L_tema, Image1, 17 labels, the 2 swatches and the 15 covers make 36. A deal may reorder the
    // list but must not add or lose a control.
    QCOMPARE(list.size(), 36);
    for (int card = 1; card <= CardCount; ++card) {
        QVERIFY2(IsCovered(card), qPrintable(QString::number(card)));
        // The covers take the last fifteen places in card order: with 36 entries card 1 is at
        // index 21 and card 15 at index 35.
        QCOMPARE(list[list.size() - CardCount + card - 1], QStringLiteral("Shape%1").arg(card));
        // Card n shows entry n - 1 of the pool, so the first fifteen entries after a deal are the
        // numbers on the board.
        QCOMPARE(Number(card)->caption(), QString::fromStdString(drill::NumberPool[card - 1]));
    }
    const QStringList after = Captions();
    // The lists are compared as a whole, because a single card may happen to get its old number
    // again.
    QVERIFY(after != before);
    // A set drops duplicates, so it reaches fifteen only if all the captions differ.
    QCOMPARE(QSet<QString>(after.cbegin(), after.cend()).size(), CardCount);
    const QImage screen = OnScreen();
    for (int card = 1; card <= CardCount; ++card)
        QCOMPARE(screen.pixelColor(Interior(CardBox(card))), QColor(Qt::white));
}

void BoardTest::dealRepaintsOnlyTheCardsItChanges_data()
{
    QTest::addColumn<Cards>("revealed");
    QTest::addColumn<Cards>("untouched");

    Cards all;
    for (int card = 1; card <= CardCount; ++card)
        all.append(card);
    // Every cover moves up past the ones moved before it, except card 1's
    // when it already stands last.
    QTest::newRow("no card revealed: every cover moves") << Cards{} << Cards{};
    QTest::newRow("only card 1 revealed") << Cards{1} << Cards{};
    QTest::newRow("every card revealed") << all << Cards{};
    // Revealing 2 to 15 sends their covers down and leaves Shape1 last. Card 1 is then already in
    // place when its turn comes, and the others are raised past it.
    QTest::newRow("every card but card 1: card 1 stays as it was") << all.mid(1) << Cards{1};
}

// With the same numbers dealt again, a card that neither moves, nor changes
// brush, nor changes caption is not repainted at all.
void BoardTest::dealRepaintsOnlyTheCardsItChanges()
{
    QFETCH(Cards, revealed);
    QFETCH(Cards, untouched);

    DealTheSameNumbersFromNowOn();
    // Puts the fixed numbers on the board once. Only then does the deal further down set each
    // caption to the text it already has, leaving moves and brushes as the reasons to repaint.
    PressRepeat();
    Reveal(revealed);
    const QStringList captions = Captions();
    const QString lastBefore = WindowlessNames(Form1).constLast();
    // Repaints still pending from the first deal and the reveals must be finished before counting
    // starts, or they would be charged to the second deal.
    QVERIFY(FlushRepaints());

    // Held by pointer so that each counter keeps its address while the vectors grow.
    std::vector<std::unique_ptr<PaintCounter>> coverPaints;
    std::vector<std::unique_ptr<PaintCounter>> labelPaints;
    for (int card = 1; card <= CardCount; ++card) {
        coverPaints.push_back(std::make_unique<PaintCounter>(Cover(card)));
        labelPaints.push_back(std::make_unique<PaintCounter>(Number(card)));
    }
    PressRepeat();
    QCOMPARE(Captions(), captions);

    // Cards that changed are repainted in one pass, so once they are, an
    // untouched card would have been too.
    for (int card = 1; card <= CardCount; ++card) {
        if (!untouched.contains(card))
            QTRY_VERIFY2(coverPaints[card - 1]->count() > 0, qPrintable(QString::number(card)));
    }
    QCoreApplication::processEvents();
    for (const int card : untouched) {
        QCOMPARE(coverPaints[card - 1]->count(), 0);
        QCOMPARE(labelPaints[card - 1]->count(), 0);
    }
    // Confirms the premise of that row: card 1 can stay untouched only because its cover was on
    // top before the deal. The name was read earlier, as the deal changes the order.
    if (untouched.contains(1))
        QCOMPARE(lastBefore, QStringLiteral("Shape1"));
    for (int card = 1; card <= CardCount; ++card)
        QVERIFY(IsCovered(card));
}

void BoardTest::unchangedCaptionIsNotRepainted()
{
    QVERIFY(FlushRepaints());
    TLabel *number = Number(6);
    PaintCounter paints(number);
    // Not seeing a repaint proves nothing until one could have happened. Card 7 is given a new
    // caption after card 6 is set to its old one, so once card 7 has been painted a repaint of
    // card 6 would have come too.
    PaintCounter sentinel(Number(7));
    number->setCaption(number->caption());
    Number(7)->setCaption(QStringLiteral("123"));
    QTRY_VERIFY(sentinel.count() > 0);
    QCoreApplication::processEvents();
    QCOMPARE(paints.count(), 0);
}

PRIZNAK5_TEST_MAIN(BoardTest)

#include "board_test.moc"
