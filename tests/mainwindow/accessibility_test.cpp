// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/expectedfill.h"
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

#include <QAccessible>
#include <QAccessibleInterface>
#include <QTest>

#include <functional>

namespace {

// Gives a visible marker instead of an empty string when the widget has no accessible interface,
// so a comparison with QString() fails there rather than passing by accident.
QString AccessibleText(QWidget *widget, QAccessible::Text text)
{
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible ? accessible->text(text) : QStringLiteral("<none>");
}

QAccessibleInterface *Accessible(QObject *object)
{
    // The interface belongs to Qt's accessibility cache, so callers must not delete it. The
    // helpers below use the result without a null check and so need an object that has an
    // interface.
    return QAccessible::queryAccessibleInterface(object);
}

QAccessible::State StateOf(QObject *object)
{
    return Accessible(object)->state();
}

// Calls the action directly on the interface, with no mouse event sent. The action name is passed
// on as given, which lets a test also try one that the object does not offer.
void Press(QObject *object, const QString &action = QAccessibleActionInterface::pressAction())
{
    Accessible(object)->actionInterface()->doAction(action);
}

// Visits a parent before its children, depth first, beginning with the object passed in.
void Walk(QAccessibleInterface *accessible, const std::function<void(QAccessibleInterface *)> &visit)
{
    visit(accessible);
    for (int i = 0; i < accessible->childCount(); ++i)
        Walk(accessible->child(i), visit);
}

} // namespace

// A screen reader reads the window in order, one object per card, and plays
// it: a card's Press does what a mouse press does, and the card then reads as
// checked with its verdict until the next deal.
class AccessibilityTest : public Form1Test {
    Q_OBJECT

private slots:
    // Qt Test runs this before each test function and each data row, so every case starts with a
    // form shown anew. If the form cannot be shown, the failure here keeps the test body from
    // running.
    void init();

    void coversAreNamedAfterTheirNumbers();
    void revealedCoverIsDescribedByItsVerdict_data();
    void revealedCoverIsDescribedByItsVerdict();
    void buttonsAndTaskTextHaveNames();

    void windowReadsInOrderAsOneObjectPerCard();
    void everyObjectHasAName();
    void legendReadsAsItsTwoWords();
    void cardIsACheckableButtonThatNeverTakesTheFocus();
    void pressActionDoesWhatAMousePressDoes_data();
    void pressActionDoesWhatAMousePressDoes();
    void pressOnARevealedCardChangesNothing_data();
    void pressOnARevealedCardChangesNothing();
    void dealUnchecksEveryCardAndRenamesIt();

private:
    // A card whose number is (or is not) a multiple of 5, dealing again until
    // one turns up; 0 when none turned up.
    static int CardWhoseNumberDivides(bool divisible);
};

void AccessibilityTest::init()
{
    Form1Test::init();
    QVERIFY(ShowForm());
}

// Starts with the deal already on the board and returns the lowest matching card. It returns
// before dealing again, so the card found is still valid for the caller: with 35 on card 3 and no
// multiple of 5 before it, asking for true gives 3.
int AccessibilityTest::CardWhoseNumberDivides(bool divisible)
{
    for (int deal = 0; deal < 50; ++deal) {
        for (int card = 1; card <= CardCount; ++card) {
            if ((Number(card)->caption().toInt() % 5 == 0) == divisible)
                return card;
        }
        // Reached when no card of this deal matched. After the fiftieth failed deal it still
        // clicks once more, so a result of 0 leaves a board that was not searched.
        QTest::mouseClick(Form1->B1, Qt::LeftButton);
    }
    return 0;
}

void AccessibilityTest::coversAreNamedAfterTheirNumbers()
{
    // The second round runs on a new deal, which catches names set once at the start and not
    // renewed with the numbers.
    for (int round = 0; round < 2; ++round) {
        for (int card = 1; card <= CardCount; ++card) {
            QCOMPARE(AccessibleText(Cover(card), QAccessible::Name), Number(card)->caption());
            QCOMPARE(AccessibleText(Cover(card), QAccessible::Description), QString());
        }
        // The click after the second round deals once more, but nothing is checked after it.
        QTest::mouseClick(Form1->B1, Qt::LeftButton);
    }
}

void AccessibilityTest::revealedCoverIsDescribedByItsVerdict_data()
{
    QTest::addColumn<bool>("divisible");
    QTest::addColumn<QString>("description");

    QTest::newRow("divisible number") << true << QStringLiteral("верно");
    QTest::newRow("number that does not divide") << false << QStringLiteral("неверно");
}

// The click goes to the form at the centre of the card, not to the cover object itself. The number
// is saved beforehand, so the later name check shows that revealing a card keeps its name.
void AccessibilityTest::revealedCoverIsDescribedByItsVerdict()
{
    QFETCH(bool, divisible);
    QFETCH(QString, description);

    const int card = CardWhoseNumberDivides(divisible);
    QVERIFY(card != 0);
    const QString number = Number(card)->caption();
    QTest::mouseClick(Form1, Qt::LeftButton, {}, CardBox(card).center());
    QVERIFY(IsRevealed(card));
    QCOMPARE(AccessibleText(Cover(card), QAccessible::Description), description);
    QCOMPARE(AccessibleText(Cover(card), QAccessible::Name), number);

    // A new deal must clear the verdict. The name is then compared with the caption read afresh,
    // because the saved number belongs to the previous deal.
    QTest::mouseClick(Form1->B1, Qt::LeftButton);
    QCOMPARE(AccessibleText(Cover(card), QAccessible::Description), QString());
    QCOMPARE(AccessibleText(Cover(card), QAccessible::Name), Number(card)->caption());
}

void AccessibilityTest::buttonsAndTaskTextHaveNames()
{
    QCOMPARE(AccessibleText(Form1->B1, QAccessible::Name), QStringLiteral("повторить"));
    QCOMPARE(AccessibleText(Form1->SpeedButton2, QAccessible::Name), QStringLiteral("выход"));
    QCOMPARE(AccessibleText(Form1->L_tema, QAccessible::Name),
             QStringLiteral("Выбираем щелчком все числа, которые делятся нацело на 5"));
    QCOMPARE(QAccessible::queryAccessibleInterface(Form1->B1)->role(), QAccessible::Button);
}

// Builds the expected reading order first and compares it as a whole, so a missing, extra or
// misplaced object fails the test. The swatches beside the legend labels are left out of the list
// on purpose.
void AccessibilityTest::windowReadsInOrderAsOneObjectPerCard()
{
    QList<QObject *> expected{Form1->L_tema, Form1->Image1};
    for (int card = 1; card <= CardCount; ++card)
        expected.append(Cover(card));
    expected.append({Form1->Label(16), Form1->Label(17), Form1->GroupBox1});

    // Revealing cards restacks the window's children; the reading order stays.
    for (const int card : {1, 7, 15})
        QTest::mouseClick(Form1, Qt::LeftButton, {}, CardBox(card).center());

    QAccessibleInterface *window = Accessible(Form1);
    QCOMPARE(window->role(), QAccessible::Window);
    QList<QObject *> read;
    for (int i = 0; i < window->childCount(); ++i) {
        QAccessibleInterface *child = window->child(i);
        read.append(child->object());
        // Looking a child up by index and asking for its index must agree, and the child must name
        // the window as its parent, or moving between siblings would lose its place.
        QCOMPARE(window->indexOfChild(child), i);
        QCOMPARE(child->parent(), window);
    }
    QCOMPARE(read, expected);

    QAccessibleInterface *group = Accessible(Form1->GroupBox1);
    QCOMPARE(group->childCount(), 2);
    QCOMPARE(group->child(0)->object(), Form1->B1);
    QCOMPARE(group->child(1)->object(), Form1->SpeedButton2);
    QCOMPARE(group->indexOfChild(Accessible(Form1->SpeedButton2)), 1);

    // A screen reader's hit test finds the card, whichever control is on top.
    const QPoint middle = Form1->mapToGlobal(CardBox(7).center());
    // childAt() takes screen coordinates, hence the mapping to global. Card 7 was revealed above,
    // so this checks that a revealed card is still found as its cover.
    QCOMPARE(window->childAt(middle.x(), middle.y())->object(), Cover(7));
}

void AccessibilityTest::everyObjectHasAName()
{
    // Unnamed objects are collected and compared once at the end, so that a failure lists them
    // together. A QCOMPARE inside the lambda would return from the lambda alone and let the test
    // go on.
    QStringList unnamed;
    Walk(Accessible(Form1), [&](QAccessibleInterface *accessible) {
        if (accessible->text(QAccessible::Name).isEmpty())
            unnamed.append(accessible->object()->objectName());
    });
    QCOMPARE(unnamed, QStringList());

    // Shape(16) is queried directly here: it has a role of its own although it is not among the
    // window's children.
    const QList<std::pair<QObject *, QAccessible::Role>> roles{
        {Form1->L_tema, QAccessible::StaticText}, {Form1->Image1, QAccessible::Graphic},
        {Form1->GroupBox1, QAccessible::Grouping}, {Form1->Label(16), QAccessible::StaticText},
        {Form1->Shape(16), QAccessible::Graphic}};
    for (const auto &[object, role] : roles)
        QCOMPARE(Accessible(object)->role(), role);
    QCOMPARE(AccessibleText(Form1->Image1, QAccessible::Name), QStringLiteral("сова"));
    QCOMPARE(AccessibleText(Form1->GroupBox1, QAccessible::Name), QStringLiteral("задание"));
}

// Each legend word is read once: the swatches beside them, which a reader
// would name by the same words, are not read at all.
void AccessibilityTest::legendReadsAsItsTwoWords()
{
    QAccessibleInterface *window = Accessible(Form1);
    QStringList legend;
    for (int i = 0; i < window->childCount(); ++i) {
        QAccessibleInterface *child = window->child(i);
        QVERIFY(child->object() != Form1->Shape(16) && child->object() != Form1->Shape(17));
        if (child->object() == Form1->Label(16) || child->object() == Form1->Label(17)) {
            QCOMPARE(child->role(), QAccessible::StaticText);
            // An empty relation list means that the label is not reported as the label of another
            // object, which could make a reader speak the word again.
            QCOMPARE(child->relations(), {});
            legend.append(child->text(QAccessible::Name));
        }
    }
    QCOMPARE(legend, QStringList({QStringLiteral("верно"), QStringLiteral("неверно")}));
    // A card's number label names nothing else.
    QCOMPARE(Accessible(Number(1))->relations(), {});
}

void AccessibilityTest::cardIsACheckableButtonThatNeverTakesTheFocus()
{
    for (int card = 1; card <= CardCount; ++card) {
        QAccessibleInterface *accessible = Accessible(Cover(card));
        QCOMPARE(accessible->role(), QAccessible::Button);
        // The list must match exactly, so a toggle or focus action appearing beside Press would
        // fail here.
        QCOMPARE(accessible->actionInterface()->actionNames(),
                 QStringList{QAccessibleActionInterface::pressAction()});
        const QAccessible::State state = accessible->state();
        QVERIFY(state.checkable);
        QVERIFY(!state.checked);
        QVERIFY(!state.pressed);
        QVERIFY(!state.focusable);
    }
    // Nothing in this test moves the focus, so the button B1 holds it from when the form was shown
    // and must still hold it after a card is pressed.
    Press(Cover(4));
    QVERIFY(Form1->B1->hasFocus());
}

// Takes over the same two rows, so both tests share their columns and expected verdict words.
void AccessibilityTest::pressActionDoesWhatAMousePressDoes_data()
{
    revealedCoverIsDescribedByItsVerdict_data();
}

// Press and a mouse press on the same card of the same deal leave the same
// board: the same place in the windowless list, the same brush.
void AccessibilityTest::pressActionDoesWhatAMousePressDoes()
{
    QFETCH(bool, divisible);
    QFETCH(QString, description);

    // Must come before the first deal below. The comparison of the two boards has meaning only if
    // both deals give the same numbers in the same places.
    DealTheSameNumbersFromNowOn();
    QTest::mouseClick(Form1->B1, Qt::LeftButton);
    const BoardState dealt = Board();
    // Searches the current deal from the highest card down and stops at the first match.
    // CardWhoseNumberDivides() is no use here, as it may deal again after the board was recorded.
    // Without a match the card stays 0 and the check below fails.
    int card = 0;
    for (int n = CardCount; n >= 1 && !card; --n) {
        if ((Number(n)->caption().toInt() % 5 == 0) == divisible)
            card = n;
    }
    QVERIFY(card != 0);

    QTest::mousePress(Form1, Qt::LeftButton, {}, CardBox(card).center());
    QTest::mouseRelease(Form1, Qt::LeftButton, {}, CardBox(card).center());
    const BoardState afterMouse = Board();
    // Deals again to cover the card, since Press has to start from the same board as the mouse
    // did. The next check confirms that the repeated deal is identical.
    QTest::mouseClick(Form1->B1, Qt::LeftButton);
    QVERIFY(Board() == dealt);

    Press(Cover(card));
    QVERIFY(Board() == afterMouse);
    QVERIFY(IsRevealed(card));
    QVERIFY(StateOf(Cover(card)).checked);
    QVERIFY(StateOf(Cover(card)).pressed);
    QCOMPARE(AccessibleText(Cover(card), QAccessible::Description), description);
    QCOMPARE(AccessibleText(Cover(card), QAccessible::Name), Number(card)->caption());

    // The board state is compared above; this part checks what is really painted, so pending
    // repaints are flushed before a pixel is read 30 to the right of and 33 below the card's top
    // left corner.
    QVERIFY(FlushRepaints());
    QCOMPARE(Rendered().pixelColor(CardBox(card).topLeft() + QPoint(30, 33)),
             divisible ? DivisibleFill : NotDivisibleFill);
}

void AccessibilityTest::pressOnARevealedCardChangesNothing_data()
{
    QTest::addColumn<bool>("revealedByMouse");
    QTest::addColumn<QString>("action");

    const QString press = QAccessibleActionInterface::pressAction();
    const QString toggle = QAccessibleActionInterface::toggleAction();
    QTest::newRow("revealed by Press, pressed again") << false << press;
    QTest::newRow("revealed by Press, toggled") << false << toggle;
    QTest::newRow("revealed by the mouse, pressed") << true << press;
}

// Brings the board to fully revealed, records it, then runs the action on each card from 1 up. Any
// second reveal that changes the recorded state makes the two boards differ.
void AccessibilityTest::pressOnARevealedCardChangesNothing()
{
    QFETCH(bool, revealedByMouse);
    QFETCH(QString, action);

    // Card 1 is the last cover to be moved on a deal; revealing the others
    // first makes it the one cover that a second handler run would move.
    for (int card = 2; card <= CardCount; ++card)
        Press(Cover(card));
    if (revealedByMouse)
        QTest::mouseClick(Form1, Qt::LeftButton, {}, CardBox(1).center());
    else
        Press(Cover(1));
    QVERIFY(IsRevealed(1));
    const BoardState revealed = Board();

    for (int card = 1; card <= CardCount; ++card)
        Press(Cover(card), action);
    QVERIFY(Board() == revealed);
    QVERIFY(StateOf(Cover(1)).checked);

    // Actions a card does not offer do nothing, even on a covered card.
    QTest::mouseClick(Form1->B1, Qt::LeftButton);
    // Recorded again because the new deal has covered the cards, and the comparison must be with
    // this board, not the revealed one.
    const BoardState dealt = Board();
    Press(Cover(1), QAccessibleActionInterface::setFocusAction());
    QVERIFY(Board() == dealt);
}

void AccessibilityTest::dealUnchecksEveryCardAndRenamesIt()
{
    // Reveals cards 1, 3, 5 and so on, which leaves a mixed board: the deal has to reset the
    // revealed cards and leave the covered ones covered.
    for (int card = 1; card <= CardCount; card += 2)
        Press(Cover(card));
    QTest::mouseClick(Form1->B1, Qt::LeftButton);
    for (int card = 1; card <= CardCount; ++card) {
        QVERIFY(IsCovered(card));
        QVERIFY(!StateOf(Cover(card)).checked);
        QVERIFY(!StateOf(Cover(card)).pressed);
        QCOMPARE(AccessibleText(Cover(card), QAccessible::Description), QString());
        // The caption is read after the deal, so a cover still carrying its old number would fail
        // wherever the number changed.
        QCOMPARE(AccessibleText(Cover(card), QAccessible::Name), Number(card)->caption());
    }
}

PRIZNAK5_TEST_MAIN(AccessibilityTest)

#include "accessibility_test.moc"
