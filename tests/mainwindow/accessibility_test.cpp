#include "form1test.h"
#include "testmain.h"

#include "tbutton.h"
#include "tform1.h"
#include "tlabel.h"
#include "tshape.h"
#include "tspeedbutton.h"
#include "unit1.h"
#include "verdict.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QTest>

namespace {

QString AccessibleText(QWidget *widget, QAccessible::Text text)
{
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible ? accessible->text(text) : QStringLiteral("<none>");
}

} // namespace

// A screen reader hears each card's number, and the verdict once the card is
// revealed.
class AccessibilityTest : public Form1Test {
    Q_OBJECT

private slots:
    void init();

    void coversAreNamedAfterTheirNumbers();
    void revealedCoverIsDescribedByItsVerdict_data();
    void revealedCoverIsDescribedByItsVerdict();
    void buttonsAndTaskTextHaveNames();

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

int AccessibilityTest::CardWhoseNumberDivides(bool divisible)
{
    for (int deal = 0; deal < 50; ++deal) {
        for (int card = 1; card <= CardCount; ++card) {
            if ((Number(card)->caption().toInt() % 5 == 0) == divisible)
                return card;
        }
        QTest::mouseClick(Form1->B1, Qt::LeftButton);
    }
    return 0;
}

void AccessibilityTest::coversAreNamedAfterTheirNumbers()
{
    for (int round = 0; round < 2; ++round) {
        for (int card = 1; card <= CardCount; ++card) {
            QCOMPARE(AccessibleText(Cover(card), QAccessible::Name), Number(card)->caption());
            QCOMPARE(AccessibleText(Cover(card), QAccessible::Description), QString());
        }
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

PRIZNAK5_TEST_MAIN(AccessibilityTest)

#include "accessibility_test.moc"
