// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/form1test.h"
#include "tests/support/testmain.h"

#include "mainwindow/tform1.h"
#include "mainwindow/unit1.h"
#include "toolkit/controls/tbutton.h"
#include "toolkit/controls/tgroupbox.h"
#include "toolkit/controls/tlabel.h"
#include "toolkit/controls/tshape.h"
#include "toolkit/controls/tspeedbutton.h"

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <memory>

namespace {

// One key as the keyboard would report it. The text is what the key types and stays empty for keys
// such as the arrows, which type nothing.
struct KeyStroke {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    QString text;
};

} // namespace

// Lets QVariant carry the struct, which is how QTest stores a column's values and QFETCH reads
// them back.
Q_DECLARE_METATYPE(KeyStroke)

// B1 holds the focus from the first showing on; Space and Enter press it, and
// no other key does anything.
class KeyboardTest : public Form1Test {
    Q_OBJECT

private slots:
    void init();

    void focusStartsOnB1AsTheDefaultButton();
    void onlyB1CanTakeTheFocus();

    void enterDealsOnEveryPressAndRepeat_data();
    void enterDealsOnEveryPressAndRepeat();
    void spaceDealsOnceOnRelease();
    void otherKeysDealNothingAndLeaveTheFocusOnB1_data();
    void otherKeysDealNothingAndLeaveTheFocusOnB1();

    void pressesWithTheMouseLeaveTheFocusOnB1_data();
    void pressesWithTheMouseLeaveTheFocusOnB1();
    void focusReturnsToB1WhenTheWindowIsActivatedAgain();

private:
    static void Key(QEvent::Type type, const KeyStroke &stroke, bool autoRepeat = false);
};

void KeyboardTest::init()
{
    Form1Test::init();
    // Focus is only meaningful in a shown window, so each test and each data row starts from a
    // freshly shown one.
    QVERIFY(ShowForm());
}

// Through the window, as the keyboard delivers it, to whatever has the focus.
void KeyboardTest::Key(QEvent::Type type, const KeyStroke &stroke, bool autoRepeat)
{
    // Only KeyPress is sent as a press; every other type passed in goes out as a release. The
    // event goes to the window handle, so Qt chooses the receiver by focus and a test would notice
    // if B1 had lost it.
    QTest::simulateEvent(Form1->windowHandle(), type == QEvent::KeyPress, stroke.key,
                         stroke.modifiers, stroke.text, autoRepeat);
}

void KeyboardTest::focusStartsOnB1AsTheDefaultButton()
{
    QCOMPARE(QApplication::focusWidget(), Form1->B1);
    QVERIFY(Form1->B1->hasFocus());
    QVERIFY(Form1->B1->isDefault());
    QCOMPARE(Form1->B1->text(), QStringLiteral("повторить"));
}

void KeyboardTest::onlyB1CanTakeTheFocus()
{
    QCOMPARE(Form1->SpeedButton2->focusPolicy(), Qt::NoFocus);
    QCOMPARE(Form1->GroupBox1->focusPolicy(), Qt::NoFocus);
    QStringList focusable;
    // findChildren() searches the whole tree, so it also reaches B1 and SpeedButton2 inside the
    // group box. Exactly one name may remain, which leaves Tab and the arrows nowhere to move the
    // focus.
    for (const QWidget *control : Form1->findChildren<QWidget *>()) {
        if (control->focusPolicy() != Qt::NoFocus)
            focusable.append(control->objectName());
    }
    QCOMPARE(focusable, QStringList{QStringLiteral("B1")});
    // No caption holds an accelerator.
    QVERIFY(!Form1->B1->text().contains(u'&'));
    QVERIFY(!Form1->SpeedButton2->text().contains(u'&'));
}

void KeyboardTest::enterDealsOnEveryPressAndRepeat_data()
{
    QTest::addColumn<KeyStroke>("stroke");
    QTest::newRow("Return") << KeyStroke{Qt::Key_Return, {}, QStringLiteral("\r")};
    // The keypad's Enter has its own key code and modifier, so it needs a row beside Return.
    QTest::newRow("Enter on the keypad")
        << KeyStroke{Qt::Key_Enter, Qt::KeypadModifier, QStringLiteral("\r")};
}

void KeyboardTest::enterDealsOnEveryPressAndRepeat()
{
    QFETCH(KeyStroke, stroke);

    const int deals = Deals();
    const QStringList before = Captions();
    Key(QEvent::KeyPress, stroke);
    // Counted before any release is sent: Enter acts on the press, unlike Space.
    QCOMPARE(Deals(), deals + 1);
    QVERIFY(Captions() != before);
    for (int repeat = 1; repeat <= 3; ++repeat) {
        // Each automatic repeat is another press without a release between, and each must deal
        // once.
        Key(QEvent::KeyPress, stroke, true);
        QCOMPARE(Deals(), deals + 1 + repeat);
    }
    Key(QEvent::KeyRelease, stroke);
    // One first press and three repeats make four deals; the release adds none.
    QCOMPARE(Deals(), deals + 4);
    QCOMPARE(QApplication::focusWidget(), Form1->B1);
}

void KeyboardTest::spaceDealsOnceOnRelease()
{
    const KeyStroke space{Qt::Key_Space, {}, QStringLiteral(" ")};
    // A deal covers all the cards, so a revealed card 4 shows on the board itself whether one has
    // happened, besides the counter.
    QTest::mouseClick(Form1, Qt::LeftButton, {}, CardBox(4).center());
    QVERIFY(IsRevealed(4));
    const int deals = Deals();

    Key(QEvent::KeyPress, space);
    QCOMPARE(Deals(), deals);
    // Held down, the keyboard repeats: release and press again, both marked.
    for (int repeat = 0; repeat < 3; ++repeat) {
        // A release marked as a repeat does not mean the key was let go. If the button took it for
        // a real one, each round of this loop would deal.
        Key(QEvent::KeyRelease, space, true);
        Key(QEvent::KeyPress, space, true);
    }
    QCOMPARE(Deals(), deals);
    QVERIFY(IsRevealed(4));

    // The first release without the repeat mark, and so the one that completes the press and
    // deals.
    Key(QEvent::KeyRelease, space);
    QCOMPARE(Deals(), deals + 1);
    QVERIFY(IsCovered(4));
    QCOMPARE(QApplication::focusWidget(), Form1->B1);
}

void KeyboardTest::otherKeysDealNothingAndLeaveTheFocusOnB1_data()
{
    QTest::addColumn<KeyStroke>("stroke");

    QTest::newRow("Esc") << KeyStroke{Qt::Key_Escape, {}, QStringLiteral("\x1b")};
    QTest::newRow("Tab") << KeyStroke{Qt::Key_Tab, {}, QStringLiteral("\t")};
    // Qt reports Shift+Tab as the key Backtab with Shift held, not as Tab.
    QTest::newRow("Shift+Tab") << KeyStroke{Qt::Key_Backtab, Qt::ShiftModifier, QString()};
    QTest::newRow("Left") << KeyStroke{Qt::Key_Left, {}, QString()};
    QTest::newRow("Right") << KeyStroke{Qt::Key_Right, {}, QString()};
    QTest::newRow("Up") << KeyStroke{Qt::Key_Up, {}, QString()};
    QTest::newRow("Down") << KeyStroke{Qt::Key_Down, {}, QString()};
    QTest::newRow("letter") << KeyStroke{Qt::Key_P, {}, QStringLiteral("p")};
    // Keys outside the Latin range are identified by the Unicode value of their capital letter;
    // 0x41F is П.
    QTest::newRow("Cyrillic letter") << KeyStroke{Qt::Key(0x41F), {}, QStringLiteral("п")};
    QTest::newRow("Alt+letter") << KeyStroke{Qt::Key_P, Qt::AltModifier, QStringLiteral("p")};
    QTest::newRow("Alt+Cyrillic letter of \"повторить\"")
        << KeyStroke{Qt::Key(0x41F), Qt::AltModifier, QStringLiteral("п")};
    QTest::newRow("Alt+Cyrillic letter of \"выход\"")
        << KeyStroke{Qt::Key(0x412), Qt::AltModifier, QStringLiteral("в")};
    QTest::newRow("digit") << KeyStroke{Qt::Key_5, {}, QStringLiteral("5")};
}

void KeyboardTest::otherKeysDealNothingAndLeaveTheFocusOnB1()
{
    QFETCH(KeyStroke, stroke);

    // Leaves one card revealed so that a deal, which would cover it, must change the board.
    QTest::mouseClick(Form1, Qt::LeftButton, {}, CardBox(9).center());
    const BoardState before = Board();
    const int deals = Deals();
    // A key that had moved the focus in the first round would act on another control in the
    // second, so every stroke is sent twice.
    for (int times = 0; times < 2; ++times) {
        Key(QEvent::KeyPress, stroke);
        Key(QEvent::KeyRelease, stroke);
    }
    QCOMPARE(Deals(), deals);
    QCOMPARE(Board(), before);
    QCOMPARE(QApplication::focusWidget(), Form1->B1);
    QVERIFY(Form1->B1->isDefault());
    // Esc in particular must not close the window.
    QVERIFY(Form1->isVisible());
}

void KeyboardTest::pressesWithTheMouseLeaveTheFocusOnB1_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::newRow("a cover") << CardBox(2).center();
    QTest::newRow("a label of a revealed card") << CardBox(3).center();
    QTest::newRow("a gap") << QPoint(85, 110);
    // The middle of the first swatch, whose box starts at (400, 256) and measures 20 by 10.
    QTest::newRow("a swatch") << QPoint(410, 261);
    QTest::newRow("the group box") << QPoint(30, 370);
    // SpeedButton2 stands at (380, 20) inside a group box at (10, 320), so in the window it starts
    // at (390, 340), and with a size of 120 by 30 its middle is (450, 355).
    QTest::newRow("\"выход\"") << QPoint(450, 355);
}

// Only the press: "выход" must not be released over itself here, or it
// would close the window.
void KeyboardTest::pressesWithTheMouseLeaveTheFocusOnB1()
{
    QFETCH(QPoint, point);

    // Sends cover 3 to the bottom beforehand, so the row aimed at card 3 really presses a label.
    // For the other rows it changes nothing that matters.
    QTest::mouseClick(Form1, Qt::LeftButton, {}, CardBox(3).center());
    QTest::mousePress(Form1, Qt::LeftButton, {}, point);
    // Checked with the button still down, since a control that takes the focus by mouse does so on
    // the press.
    QCOMPARE(QApplication::focusWidget(), Form1->B1);
    QVERIFY(Form1->B1->isDefault());
    // Lies left of and above SpeedButton2, which begins at (390, 340), so releasing here completes
    // no click on it.
    QTest::mouseRelease(Form1, Qt::LeftButton, {}, QPoint(385, 110));
    QCOMPARE(QApplication::focusWidget(), Form1->B1);
    QVERIFY(Form1->isVisible());
}

void KeyboardTest::focusReturnsToB1WhenTheWindowIsActivatedAgain()
{
    auto other = std::make_unique<QWidget>();
    // Clear of the window, which is placed at (120, 40) and measures 534 by 409, so it ends before
    // x 700 and before y 500.
    other->setGeometry(700, 500, 100, 100);
    other->show();
    other->activateWindow();
    // Activation is granted by the window system some time after the request, so both directions
    // have to be waited for before the focus is read.
    QVERIFY(QTest::qWaitForWindowActive(other.get()));
    QVERIFY(!Form1->isActiveWindow());
    QVERIFY(Form1->isVisible());

    Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    QCOMPARE(QApplication::focusWidget(), Form1->B1);
    QVERIFY(Form1->B1->isDefault());
    const int deals = Deals();
    // Shows that the focus is back in practice: the key goes through the window and still reaches
    // B1.
    Key(QEvent::KeyPress, {Qt::Key_Return, {}, QStringLiteral("\r")});
    QCOMPARE(Deals(), deals + 1);
}

PRIZNAK5_TEST_MAIN(KeyboardTest)

#include "keyboard_test.moc"
