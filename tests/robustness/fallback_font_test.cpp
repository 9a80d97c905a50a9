#include "form1test.h"
#include "testmain.h"

#include "fonts.h"
#include "tbutton.h"
#include "tform1.h"
#include "tgroupbox.h"
#include "tlabel.h"
#include "tspeedbutton.h"
#include "unit1.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

// Runs with a font configuration that holds neither the designed fonts nor
// their metric twins: once with the DejaVu family, whose "888" just fills a
// card, and once with nothing but DejaVu Sans Bold, wide enough that every
// text of the window has to be narrowed to keep to its box.
class FallbackFontTest : public Form1Test {
    Q_OBJECT

private slots:
    void onlyTheFallbackFontIsThere();
    void everyNumberStaysInsideItsCard();
    void numbersAreNarrowedOnlyWhereTheDigitsNeedIt();
    void autoSizedLabelsKeepToTheirStoredBoxes_data();
    void autoSizedLabelsKeepToTheirStoredBoxes();
    void buttonCaptionsFitTheirButtons_data();
    void buttonCaptionsFitTheirButtons();
    void windowPaintsWithTheFallback();
};

void FallbackFontTest::onlyTheFallbackFontIsThere()
{
    const QString family = QFontInfo(Form1->Label(1)->font()).family();
    QVERIFY2(family.startsWith(QLatin1String("DejaVu")), qPrintable(family));
}

void FallbackFontTest::everyNumberStaysInsideItsCard()
{
    const QFontMetrics metrics(Form1->Label(1)->font());
    for (int number = 1; number <= 900; ++number) {
        const int advance = metrics.horizontalAdvance(QString::number(number));
        QVERIFY2(advance <= Form1->Label(1)->width(),
                 qPrintable(QStringLiteral("%1 is %2 pixels wide").arg(number).arg(advance)));
    }
}

// Narrowing where the digits fit would make every number thinner for nothing.
void FallbackFontTest::numbersAreNarrowedOnlyWhereTheDigitsNeedIt()
{
    const QFontMetrics designed(MakeFont({"MS Sans Serif", -32}));
    int widest = 0;
    for (char digit = '0'; digit <= '9'; ++digit)
        widest = std::max(widest, designed.horizontalAdvance(QLatin1Char(digit)));
    const bool needed = 3 * widest > Form1->Label(1)->width();
    const int stretch = Form1->Label(1)->font().stretch();
    QCOMPARE(stretch > 0 && stretch < 100, needed);
    for (int card = 2; card <= 15; ++card)
        QCOMPARE(Form1->Label(card)->font(), Form1->Label(1)->font());
}

void FallbackFontTest::autoSizedLabelsKeepToTheirStoredBoxes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("stored");
    QTest::addColumn<int>("lines");

    QTest::newRow("L_tema") << QStringLiteral("L_tema") << QRect(10, 10, 352, 66) << 2;
    QTest::newRow("Label16") << QStringLiteral("Label16") << QRect(426, 242, 65, 33) << 1;
    QTest::newRow("Label17") << QStringLiteral("Label17") << QRect(426, 266, 91, 33) << 1;
}

// The box is the one the text took in the designed font; the text breaks
// into as many lines as it did there, and the task text leaves the first row
// of cards (from y = 96) clear.
void FallbackFontTest::autoSizedLabelsKeepToTheirStoredBoxes()
{
    QFETCH(QString, name);
    QFETCH(QRect, stored);
    QFETCH(int, lines);

    const auto *label = Form1->findChild<TLabel *>(name);
    QVERIFY(label);
    QCOMPARE(label->pos(), stored.topLeft());
    QVERIFY2(stored.contains(label->geometry()),
             qPrintable(QStringLiteral("%1x%2").arg(label->width()).arg(label->height())));
    const QFontMetrics metrics(label->font());
    QVERIFY(label->height() >= lines * metrics.height());
    QVERIFY(label->height() < (lines + 1) * metrics.height());
    QCOMPARE(label->font().pixelSize(), 24);
}

void FallbackFontTest::buttonCaptionsFitTheirButtons_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("B1") << QStringLiteral("B1");
    QTest::newRow("SpeedButton2") << QStringLiteral("SpeedButton2");
}

void FallbackFontTest::buttonCaptionsFitTheirButtons()
{
    QFETCH(QString, name);

    const auto *button = Form1->findChild<QPushButton *>(name);
    QVERIFY(button);
    QStyleOptionButton option;
    option.initFrom(button);
    const QRect room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    const int caption = QFontMetrics(button->font()).horizontalAdvance(button->text());
    QVERIFY2(caption <= room.width(),
             qPrintable(QStringLiteral("%1 in %2").arg(caption).arg(room.width())));
    QCOMPARE(button->font().pixelSize(), 24);
}

void FallbackFontTest::windowPaintsWithTheFallback()
{
    Form1->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
    const QImage image = Form1->grab().toImage();
    QCOMPARE(image.size(), QSize(534, 409));
}

PRIZNAK5_TEST_MAIN(FallbackFontTest)

#include "fallback_font_test.moc"
