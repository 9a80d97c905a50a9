// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/form1test.h"
#include "tests/support/testmain.h"

#include "mainwindow/tform1.h"
#include "mainwindow/unit1.h"
#include "toolkit/controls/tbutton.h"
#include "toolkit/controls/tgroupbox.h"
#include "toolkit/controls/tlabel.h"
#include "toolkit/controls/tspeedbutton.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

namespace {

int WidestNumber(const QFont &font)
{
    const QFontMetrics metrics(font);
    int widest = 0;
    for (int number = 1; number <= 900; ++number)
        widest = std::max(widest, metrics.horizontalAdvance(QString::number(number)));
    return widest;
}

// The core of a glyph stroke, darker than the gray outline of a card.
bool IsInk(QRgb pixel)
{
    return qRed(pixel) < 100 && qGreen(pixel) < 100 && qBlue(pixel) < 100;
}

} // namespace

// Runs with a font configuration that holds neither the designed fonts nor
// their metric twins: once with the DejaVu family, whose "888" just fills a
// card, and once with nothing but DejaVu Sans Bold, wide enough that every
// text of the window has to be narrowed to keep to its box.
class FallbackFontTest : public Form1Test {
    Q_OBJECT

private slots:
    void onlyTheFallbackFontIsThere();
    void everyNumberStaysInsideItsCard();
    void numbersAreNarrowedOnlyAsFarAsTheyNeed();
    void autoSizedLabelsKeepToTheirStoredBoxes_data();
    void autoSizedLabelsKeepToTheirStoredBoxes();
    void buttonCaptionsFitTheirButtons_data();
    void buttonCaptionsFitTheirButtons();
    void numbersArePaintedInsideTheirCards();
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

// Narrowing where the numbers fit would make every one of them thinner for
// nothing, and narrowing far more than they need, harder to read.
void FallbackFontTest::numbersAreNarrowedOnlyAsFarAsTheyNeed()
{
    const QFont font = Form1->Label(1)->font();
    const int room = Form1->Label(1)->width();
    QFont unnarrowed = font;
    unnarrowed.setStretch(QFont::Unstretched);
    const int widestUnnarrowed = WidestNumber(unnarrowed);
    const int stretch = font.stretch();
    if (stretch > 0 && stretch < 100) {
        QVERIFY2(widestUnnarrowed > room,
                 qPrintable(QStringLiteral("narrowed to %1 %, though %2 pixels fit %3")
                                .arg(stretch).arg(widestUnnarrowed).arg(room)));
        const int widest = WidestNumber(font);
        QVERIFY2(widest * 100 >= room * 85,
                 qPrintable(QStringLiteral("%1 pixels in a card of %2").arg(widest).arg(room)));
    } else {
        QVERIFY2(widestUnnarrowed <= room,
                 qPrintable(QStringLiteral("%1 pixels in a card of %2").arg(widestUnnarrowed).arg(room)));
    }
    for (int card = 2; card <= CardCount; ++card)
        QCOMPARE(Form1->Label(card)->font(), font);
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

// As painted, not only as measured: each card's number shows, and none of
// its ink reaches past the card's outline.
void FallbackFontTest::numbersArePaintedInsideTheirCards()
{
    QVERIFY(ShowForm());
    const QImage window = Rendered().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(window.devicePixelRatio(), 1.0);
    for (int card = 1; card <= CardCount; ++card) {
        const QRect box = CardBox(card);
        const QRect around = box.adjusted(-5, 0, 5, 0);
        int inside = 0;
        for (int y = around.top(); y <= around.bottom(); ++y) {
            for (int x = around.left(); x <= around.right(); ++x) {
                if (!IsInk(window.pixel(x, y)))
                    continue;
                QVERIFY2(box.adjusted(1, 1, -1, -1).contains(x, y),
                         qPrintable(QStringLiteral("card %1 has ink at (%2, %3)").arg(card).arg(x).arg(y)));
                ++inside;
            }
        }
        QVERIFY2(inside > 20, qPrintable(QStringLiteral("card %1 shows %2 pixels of ink").arg(card).arg(inside)));
    }
}

PRIZNAK5_TEST_MAIN(FallbackFontTest)

#include "fallback_font_test.moc"
