// SPDX-License-Identifier: GPL-3.0-or-later
#include "boardinvariants.h"
#include "tests/support/form1test.h"
#include "tests/support/testmain.h"

#include "mainwindow/tform1.h"
#include "mainwindow/unit1.h"
#include "toolkit/controls/tbutton.h"
#include "toolkit/controls/tlabel.h"
#include "toolkit/controls/tspeedbutton.h"

#include <QKeyEvent>
#include <QTest>

#include <random>

// Tens of thousands of random presses, double-clicks and keys on the real
// window, in an order fixed by a seed, with the board's rules checked after
// every one of them.
class StormTest : public Form1Test {
    Q_OBJECT

private slots:
    void init();
    void boardKeepsItsRulesUnderARandomStorm_data();
    void boardKeepsItsRulesUnderARandomStorm();

private:
    void randomPointerEvent(std::mt19937 &random);
    void randomKeyEvent(std::mt19937 &random);
    QPoint randomPoint(std::mt19937 &random) const;
};

void StormTest::init()
{
    // The base class creates Form1, so it has to run before ShowForm(). Showing the window also
    // gives it the native handle that randomPointerEvent() clicks on.
    Form1Test::init();
    QVERIFY(ShowForm());
}

// "выход" would end the storm early, so its box is never pressed.
QPoint StormTest::randomPoint(std::mt19937 &random) const
{
    // The button's box is mapped into Form1's coordinates, the same ones the random points use.
    const QRect exit(Form1->SpeedButton2->mapTo(Form1, QPoint(0, 0)), Form1->SpeedButton2->size());
    // Both bounds are inclusive, hence the minus 1. The standard leaves the algorithm of this
    // distribution open, so one seed can give other points with another standard library.
    std::uniform_int_distribution<int> x(0, Form1->width() - 1);
    std::uniform_int_distribution<int> y(0, Form1->height() - 1);
    QPoint point;
    // Draws again until the point lies outside the box, which ends only because the button leaves
    // part of the window free.
    do {
        point = QPoint(x(random), y(random));
    } while (exit.contains(point));
    return point;
}

void StormTest::randomPointerEvent(std::mt19937 &random)
{
    static constexpr Qt::MouseButton Buttons[] = {Qt::LeftButton, Qt::RightButton,
                                                  Qt::MiddleButton};
    const Qt::MouseButton button = Buttons[random() % 3];
    const QPoint point = randomPoint(random);
    QWindow *window = Form1->windowHandle();
    switch (random() % 4) {
    case 0: QTest::mouseClick(window, button, {}, point); break;
    case 1: QTest::mouseDClick(window, button, {}, point); break;
    case 2:
        QTest::mousePress(window, button, {}, point);
        // The release gets a point of its own, so a press on one control can end over another, as
        // in a drag. That point avoids the exit box too.
        QTest::mouseRelease(window, button, {}, randomPoint(random));
        break;
    default: QTest::mouseMove(window, point); break;
    }
}

void StormTest::randomKeyEvent(std::mt19937 &random)
{
    static constexpr Qt::Key Keys[] = {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter,
                                       Qt::Key_Escape, Qt::Key_Tab, Qt::Key_Backtab,
                                       Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down,
                                       Qt::Key_A, Qt::Key_Z};
    const Qt::Key key = Keys[random() % std::size(Keys)];
    const Qt::KeyboardModifiers modifiers = random() % 4 == 0 ? Qt::AltModifier : Qt::NoModifier;
    // Keys go where a real keyboard would send them. With no focused widget the window itself
    // receives them.
    QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : Form1;
    const int repeats = random() % 3;
    // The loop runs repeats + 1 times, so a key is pressed one to three times. Presses after the
    // first are flagged as auto-repeat, and a single release ends them all, as with a key held
    // down.
    for (int i = 0; i <= repeats; ++i) {
        QKeyEvent press(QEvent::KeyPress, key, modifiers, QString(), i > 0);
        QApplication::sendEvent(target, &press);
    }
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QApplication::sendEvent(target, &release);
}

void StormTest::boardKeepsItsRulesUnderARandomStorm_data()
{
    QTest::addColumn<unsigned>("seed");
    QTest::addColumn<int>("events");
    // The u suffix matters: the column is declared unsigned, and Qt Test rejects a row value of
    // another type.
    QTest::newRow("seed 1") << 1u << 12000;
    QTest::newRow("seed 20261222") << 20261222u << 12000;
}

void StormTest::boardKeepsItsRulesUnderARandomStorm()
{
    QFETCH(unsigned, seed);
    QFETCH(int, events);
    std::mt19937 random(seed);
    int reveals = 0;
    int deals = 0;
    for (int event = 0; event < events; ++event) {
        const int revealedBefore = RevealedCardCount(*Form1);
        const QString firstBefore = Form1->Label(1)->caption();
        if (random() % 3 == 0)
            randomKeyEvent(random);
        else
            randomPointerEvent(random);
        // Event 0 and every 500th after it give Qt's event queue a turn, 24 times in 12000 events,
        // before the rules are checked.
        if (event % 500 == 0)
            QCoreApplication::processEvents();
        // An empty string means that no rule is broken. The event number in the message, together
        // with the seed, tells where to stop in a repeated run.
        const QString broken = BrokenBoardRule(*Form1);
        if (!broken.isEmpty())
            QFAIL(qPrintable(QStringLiteral("after event %1: %2").arg(event).arg(broken)));
        const int revealedAfter = RevealedCardCount(*Form1);
        // A drop in the count is not subtracted: going from 4 revealed cards to 0 adds nothing
        // here and one deal below.
        reveals += std::max(0, revealedAfter - revealedBefore);
        // A deal shows as fewer revealed cards or a new first number. One that changes neither
        // goes uncounted, so the total is a lower bound.
        deals += revealedAfter < revealedBefore || Form1->Label(1)->caption() != firstBefore;
    }
    // A storm that never reached a card or the button would prove nothing.
    QVERIFY2(reveals > events / 50, qPrintable(QString::number(reveals)));
    // With 12000 events the storm must exceed 240 reveals and 60 deals.
    QVERIFY2(deals > events / 200, qPrintable(QString::number(deals)));
    QVERIFY(Form1->isVisible());
}

PRIZNAK5_TEST_MAIN(StormTest)

#include "storm_test.moc"
