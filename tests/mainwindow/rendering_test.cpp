// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/form1test.h"
#include "tests/support/testmain.h"

#include "mainwindow/tform1.h"
#include "mainwindow/unit1.h"
#include "tests/support/expectedfill.h"
#include "toolkit/controls/tgroupbox.h"
#include "toolkit/controls/tlabel.h"
#include "toolkit/controls/tshape.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QTest>

namespace {

const QColor White(255, 255, 255);
// The outline colour. At 128 per channel it stays above the limit of 100 in IsInk(), so a card's
// outline is not counted as part of its number.
const QColor Gray(128, 128, 128);
const QColor Black(0, 0, 0);

// The core of a glyph stroke, darker than any outline or antialiased fringe.
bool IsInk(const QColor &pixel)
{
    // All three channels must be dark. The pale verdict fills, with channels of 220 and 255, fail
    // this, so digits can be told from their background on a revealed card too.
    return pixel.red() < 100 && pixel.green() < 100 && pixel.blue() < 100;
}

// The ink of a control drawn alone on white, in the window's coordinates.
QImage DrawnAlone(QWidget *control)
{
    // RGB32 has no transparency, so whatever the control leaves unpainted stays white. Pixel (0,
    // 0) is the control's own top left corner; the caller adds the control's position to find the
    // same pixel in the window.
    QImage image(control->size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // The empty flags leave out the window background and the children, so the control's own
    // painting is all that lands on the white.
    control->render(&painter, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
}

// Without ink the count is 0 and the bounds are a null rectangle, whose edges mean nothing. Check
// the count before relying on the bounds.
struct InkExtent {
    int count = 0;
    QRect bounds;
};

// The area has to lie inside the image: outside it pixelColor() returns an invalid colour whose
// channels read 0, which would pass for ink.
InkExtent InkIn(const QImage &image, const QRect &area)
{
    InkExtent ink;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (IsInk(image.pixelColor(x, y))) {
                ++ink.count;
                // Uniting with a null rectangle gives the other one, so the first ink pixel starts
                // the bounds and later ones stretch them. The edges are inclusive: ink in columns
                // 12 to 46 gives left() 12 and right() 46.
                ink.bounds |= QRect(x, y, 1, 1);
            }
        }
    }
    return ink;
}

} // namespace

class RenderingTest : public Form1Test {
    Q_OBJECT

private slots:
    void coverIsAGrayRoundedOutlineAlongTheCard_data();
    void coverIsAGrayRoundedOutlineAlongTheCard();
    void swatchesShowTheVerdictColoursInABlackFrame_data();
    void swatchesShowTheVerdictColoursInABlackFrame();

    void numberIsDrawnWholeAndCentredInItsCard_data();
    void numberIsDrawnWholeAndCentredInItsCard();
    void everyDealtNumberIsDrawnInsideItsCard();
    void widestNumberFitsACard();

    void groupBoxCaptionBreaksItsFrame();
    void bothLegendWordsAreFullyReadable();
    void taskTextShowsOnTwoLines();
    void bareClientAreaIsOpaqueWhite();
};

void RenderingTest::coverIsAGrayRoundedOutlineAlongTheCard_data()
{
    QTest::addColumn<int>("card");
    QTest::addColumn<bool>("revealed");

    for (const int card : {1, 5, 7, 11, 15}) {
        QTest::addRow("card %d covered", card) << card << false;
        QTest::addRow("card %d revealed", card) << card << true;
    }
}

void RenderingTest::coverIsAGrayRoundedOutlineAlongTheCard()
{
    QFETCH(int, card);
    QFETCH(bool, revealed);

    QVERIFY(ShowForm());
    const QRect box = CardBox(card);
    if (revealed) {
        QTest::mouseClick(Form1, Qt::LeftButton, {}, box.center());
        // Makes a click that did not reveal the card fail here, and not as a puzzling colour
        // mismatch below.
        QVERIFY(IsRevealed(card));
    }
    const QImage image = Rendered();

    const QPoint middles[] = {{box.center().x(), box.top()}, {box.center().x(), box.bottom()},
                              {box.left(), box.center().y()}, {box.right(), box.center().y()}};
    // The outline must be there in both states: revealing a card changes its inside and not its
    // edge.
    for (const QPoint &middle : middles)
        QCOMPARE(image.pixelColor(middle), Gray);
    // The rounded corner leaves the box's corner pixels to the window.
    for (const QPoint &corner : {box.topLeft(), box.topRight(), box.bottomLeft(), box.bottomRight()})
        QCOMPARE(image.pixelColor(corner), White);
    // Below the digits, inside the outline: the verdict colour or the window.
    const QColor inside = revealed ? ExpectedFill(Number(card)->caption()) : White;
    for (const QPoint &point : {QPoint(box.center().x(), box.bottom() - 2),
                                QPoint(box.left() + 2, box.center().y()),
                                QPoint(box.right() - 2, box.bottom() - 3)})
        QCOMPARE(image.pixelColor(point), inside);
}

void RenderingTest::swatchesShowTheVerdictColoursInABlackFrame_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QColor>("fill");

    QTest::newRow("Shape16 next to \"верно\"") << 16 << QColor(220, 255, 220);
    QTest::newRow("Shape17 next to \"неверно\"") << 17 << QColor(255, 220, 220);
}

void RenderingTest::swatchesShowTheVerdictColoursInABlackFrame()
{
    QFETCH(int, number);
    QFETCH(QColor, fill);

    QVERIFY(ShowForm());
    const QImage image = Rendered();
    const QRect box = Form1->Shape(number)->geometry();
    // Unlike the cards, a swatch has square corners, so its corner pixels belong to the frame.
    for (const QPoint &edge : {box.topLeft(), box.topRight(), box.bottomLeft(), box.bottomRight(),
                               QPoint(box.center().x(), box.top()),
                               QPoint(box.center().x(), box.bottom())})
        QCOMPARE(image.pixelColor(edge), Black);
    // The frame is one pixel wide. bottom() and right() are the frame's own last row and column,
    // so stopping short of them tests the whole inside and nothing else.
    for (int y = box.top() + 1; y < box.bottom(); ++y) {
        for (int x = box.left() + 1; x < box.right(); ++x)
            QCOMPARE(image.pixelColor(x, y), fill);
    }
    // The word beside it lies further right, with white in between.
    QCOMPARE(image.pixelColor(box.right() + 2, box.center().y()), White);
}

void RenderingTest::numberIsDrawnWholeAndCentredInItsCard_data()
{
    QTest::addColumn<int>("card");
    QTest::addColumn<QString>("caption");

    for (const int card : {1, 15}) {
        for (const char *caption : {"5", "40", "111", "900", "888", "404"})
            QTest::addRow("%s on card %d", caption, card) << card << QString::fromLatin1(caption);
    }
}

// Whole: no ink touches the box's edges. Centred: the margins left and right
// differ by at most a pixel or two of glyph side bearing.
void RenderingTest::numberIsDrawnWholeAndCentredInItsCard()
{
    QFETCH(int, card);
    QFETCH(QString, caption);

    QVERIFY(ShowForm());
    // Replaces the dealt number, so that the widths tested do not depend on the deal. It must
    // precede Rendered(), which takes the picture.
    Number(card)->setCaption(caption);
    const QImage image = Rendered();
    const QRect box = CardBox(card);

    const InkExtent ink = InkIn(image, box);
    // Also guards the lines below, which would compare against null bounds if nothing had been
    // drawn.
    QVERIFY(ink.count > 20);
    QVERIFY(ink.bounds.left() > box.left() + 1);
    QVERIFY(ink.bounds.right() < box.right() - 1);
    QVERIFY(ink.bounds.top() > box.top());
    QVERIFY(ink.bounds.bottom() < box.bottom());
    // Both margins count the columns from the box's edge to the ink: in a box with columns 0 to
    // 59, ink from 12 to 46 gives 12 and 59 - 46 = 13, a difference of 1 where 3 is allowed.
    const int leftMargin = ink.bounds.left() - box.left();
    const int rightMargin = box.right() - ink.bounds.right();
    QVERIFY2(qAbs(leftMargin - rightMargin) <= 3,
             qPrintable(QStringLiteral("%1 / %2").arg(leftMargin).arg(rightMargin)));
    // The digits begin near the top of the box: the line starts at its top.
    QVERIFY(ink.bounds.top() < box.top() + 12);
    // Nothing of the number spills outside the card.
    QCOMPARE(InkIn(image, box.adjusted(-5, -5, 5, 5)).count, ink.count);
}

// No card is pressed here, so the numbers have to be legible while covered: the cover is an
// outline and leaves its inside open.
void RenderingTest::everyDealtNumberIsDrawnInsideItsCard()
{
    QVERIFY(ShowForm());
    const QImage image = Rendered();
    for (int card = 1; card <= CardCount; ++card) {
        const QRect box = CardBox(card);
        const InkExtent ink = InkIn(image, box);
        QVERIFY2(ink.count > 20, qPrintable(Number(card)->caption()));
        QVERIFY(ink.bounds.left() > box.left() + 1 && ink.bounds.right() < box.right() - 1);
        QCOMPARE(InkIn(image, box.adjusted(-5, -5, 5, 5)).count, ink.count);
    }
}

void RenderingTest::widestNumberFitsACard()
{
    const QFontMetrics metrics(Number(1)->font());
    // Compares the advance width, which includes the space around the glyphs, so it does not
    // depend on what has been painted.
    for (const char *caption : {"900", "888", "800", "555"})
        QVERIFY2(metrics.horizontalAdvance(QString::fromLatin1(caption)) <= 60, caption);
}

void RenderingTest::groupBoxCaptionBreaksItsFrame()
{
    QVERIFY(ShowForm());
    TGroupBox *group = Form1->GroupBox1;
    QCOMPARE(group->caption(), QStringLiteral("задание"));
    // Grabbing the group box by itself puts the pixels in its own coordinates, the same ones
    // captionRect() is compared in below.
    const QImage image = group->grab().toImage();
    const int th = QFontMetrics(group->font()).height();
    // The etched frame's dark line: the standard scheme's button shadow.
    const QRgb frame = qRgb(160, 160, 160);
    const QRect caption = group->captionRect();
    QCOMPARE(caption.left(), 8);
    QVERIFY(caption.width() > 30);

    // The top line of the frame runs at half the caption's height.
    const int row = th / 2 - 1;
    // The frame is followed up to the caption, columns 2 to 7, and picked up again two columns
    // after its last one. The ends near the corners and the column right after the caption are
    // left untested.
    for (int x = 2; x < caption.left(); ++x)
        QCOMPARE(image.pixel(x, row), frame);
    for (int x = caption.right() + 2; x < group->width() - 2; ++x)
        QCOMPARE(image.pixel(x, row), frame);
    // A blended pixel at a letter's edge may happen to have the frame's grey, so a few matches are
    // tolerated: for a caption 40 wide, up to 9. An unbroken line would match far more often.
    int frameUnderCaption = 0;
    for (int x = caption.left(); x <= caption.right(); ++x) {
        if (image.pixel(x, row) == frame)
            ++frameUnderCaption;
    }
    QVERIFY2(frameUnderCaption < caption.width() / 4, qPrintable(QString::number(frameUnderCaption)));
    QVERIFY(InkIn(image, caption).count > 20);
    // The rest of the frame is closed: left, right and bottom lines.
    QCOMPARE(image.pixel(0, group->height() / 2), frame);
    // The dark line at the bottom runs one row above the last row of the box.
    QCOMPARE(image.pixel(group->width() / 2, group->height() - 2), frame);
    // Inside the frame the group box is white.
    QCOMPARE(image.pixelColor(40, 50), White);
}

// The boxes of the two words overlap; each word drawn alone loses nothing
// when both are drawn on the window.
void RenderingTest::bothLegendWordsAreFullyReadable()
{
    QVERIFY(ShowForm());
    const QImage image = Rendered();
    const TLabel *divisible = Form1->Label(16);
    const TLabel *notDivisible = Form1->Label(17);
    // The test proves something only while the boxes overlap; if the layout moved them apart, it
    // should fail here and not pass for nothing.
    QVERIFY(divisible->geometry().intersects(notDivisible->geometry()));

    for (TLabel *word : {Form1->Label(16), Form1->Label(17)}) {
        const QImage alone = DrawnAlone(word);
        const QPoint origin = word->pos();
        int inkAlone = 0;
        for (int y = 0; y < alone.height(); ++y) {
            for (int x = 0; x < alone.width(); ++x) {
                // Lighter fringe pixels are passed over, as their blend may depend on what lies
                // beneath; the dark core of a stroke must survive.
                if (!IsInk(alone.pixelColor(x, y)))
                    continue;
                ++inkAlone;
                QVERIFY2(IsInk(image.pixelColor(origin + QPoint(x, y))),
                         qPrintable(word->caption()));
            }
        }
        // A word that drew nothing would get through the loops without a single comparison.
        QVERIFY(inkAlone > 50);
    }
}

void RenderingTest::taskTextShowsOnTwoLines()
{
    QVERIFY(ShowForm());
    const QImage image = Rendered();
    const QRect box = Form1->L_tema->geometry();
    // Rows with ink form one band per line of text.
    int bands = 0;
    bool inBand = false;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        // A strip one row high across the whole label: the row counts as inked if a letter touches
        // it anywhere.
        const bool inked = InkIn(image, QRect(box.left(), y, box.width(), 1)).count > 0;
        // Counts the changes from blank to inked: with rows 3 to 14 and 19 to 30 inked and the
        // rest blank, the count rises at 3 and at 19, giving 2. Without a blank row between them,
        // two lines would count as one.
        if (inked && !inBand)
            ++bands;
        inBand = inked;
    }
    QCOMPARE(bands, 2);
    // Searches an area reaching past the text's limits, columns 10 to 361, so that text spilling
    // out of them is seen and fails the checks below.
    const InkExtent ink = InkIn(image, QRect(0, 0, 400, 90));
    QVERIFY(ink.bounds.left() >= 10);
    QVERIFY(ink.bounds.right() < 10 + 352);
    QVERIFY(ink.bounds.width() > 300);
}

void RenderingTest::bareClientAreaIsOpaqueWhite()
{
    QVERIFY(ShowForm());
    const QImage image = Rendered();
    // Fixes the client size first, since the points below are absolute positions in it.
    QCOMPARE(image.size(), QSize(534, 409));
    for (const QPoint &bare : {QPoint(0, 0), QPoint(5, 5), QPoint(385, 110), QPoint(533, 300),
                               QPoint(85, 110), QPoint(50, 140), QPoint(200, 300), QPoint(5, 400)})
        QCOMPARE(image.pixelColor(bare), White);
    // Opacity must hold under controls as well as on bare window, so a grid is sampled over the
    // whole image, columns 0, 7 and so on to 532, and alpha alone is compared.
    for (int y = 0; y < image.height(); y += 7) {
        for (int x = 0; x < image.width(); x += 7)
            QCOMPARE(image.pixelColor(x, y).alpha(), 255);
    }
}

PRIZNAK5_TEST_MAIN(RenderingTest)

#include "rendering_test.moc"
