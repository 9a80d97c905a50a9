// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/form1test.h"
#include "tests/support/testmain.h"

#include "drill/deal.h"
#include "drill/numberpool.h"
#include "mainwindow/tform1.h"
#include "mainwindow/unit1.h"
#include "tests/support/expectedfill.h"
#include "toolkit/application/applicationwindow.h"
#include "toolkit/controls/colors.h"
#include "toolkit/controls/tbutton.h"
#include "toolkit/controls/tgroupbox.h"
#include "toolkit/controls/timage.h"
#include "toolkit/controls/tlabel.h"
#include "toolkit/controls/tshape.h"
#include "toolkit/controls/tspeedbutton.h"

#include <QFontMetrics>
#include <QRegularExpression>
#include <QScreen>
#include <QSet>
#include <QTest>

// The window as its stored description builds it, and as FormCreate leaves it
// before it is first shown.
class LayoutTest : public Form1Test {
    Q_OBJECT

private slots:
    // Runs once before the tests. If it fails, Qt Test runs none of them, so on a screen of
    // another density they do not report a series of misplaced boxes.
    void initTestCase();

    void everyBoxIsAsStored_data();
    void everyBoxIsAsStored();
    void autoSizedLabelsKeepTheirPlaceAndTakeTheirTextsSize_data();
    void autoSizedLabelsKeepTheirPlaceAndTakeTheirTextsSize();
    void taskTextBreaksIntoTwoLinesWithin352();
    void windowIsAFixedTopmostToolWindowOwnedByTheApplicationWindow();
    void manifestsMakeNoControl();
    void onlyGroupBoxAndB1AreChildWindows();

    void windowlessListAtFirstDisplayEndsWithTheCoversInCardOrder();
    void everyCoverStartsAboveItsLabel();

    void formCreatePlacesTheWindowBeforeItIsShown();
    void formCreateColoursTheSwatches();
    void formCreateDealsDistinctNumbersOnceBeforeTheFirstShowing();
};

void LayoutTest::initTestCase()
{
    // The stored boxes are for 96 pixels per inch; the offscreen screen is that.
    const QScreen *screen = QGuiApplication::primaryScreen();
    QVERIFY(screen);
    // The logical density multiplied by the pixel ratio gives the density in device pixels;
    // rounding absorbs small fractions in what the screen reports.
    QCOMPARE(qRound(screen->logicalDotsPerInch() * screen->devicePixelRatio()), 96);
}

void LayoutTest::everyBoxIsAsStored_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("box");

    // The control's name serves both as the row's title and as the name to look up. Boxes are
    // relative to the named parent, not to the window.
    const auto add = [](const char *name, const char *parent, QRect box) {
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(parent) << box;
    };
    add("Image1", "Form1", QRect(456, 40, 67, 78));
    for (int card = 1; card <= CardCount; ++card) {
        const QByteArray label = "Label" + QByteArray::number(card);
        const QByteArray shape = "Shape" + QByteArray::number(card);
        add(label.constData(), "Form1", CardBox(card));
        // Label and cover have exactly the same box, so the stacking order alone decides which of
        // the two is seen and pressed.
        add(shape.constData(), "Form1", CardBox(card));
    }
    add("Shape16", "Form1", QRect(400, 256, 20, 10));
    add("Shape17", "Form1", QRect(400, 280, 20, 10));
    add("GroupBox1", "Form1", QRect(10, 320, 510, 65));
    // Measured from the group box's corner; in the window this button begins at (390, 340).
    add("SpeedButton2", "GroupBox1", QRect(380, 20, 120, 30));
    add("B1", "GroupBox1", QRect(112, 20, 138, 30));
}

void LayoutTest::everyBoxIsAsStored()
{
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QRect, box);

    QVERIFY(ShowForm());
    QCOMPARE(Form1->size(), QSize(534, 409));
    // The search is recursive, so controls inside the group box are found too. The parent is
    // therefore checked separately on the next step.
    const auto *control = Form1->findChild<QWidget *>(name);
    QVERIFY(control);
    QCOMPARE(control->parentWidget()->objectName(), parent);
    QCOMPARE(control->geometry(), box);
    QVERIFY(control->isVisible());
    QVERIFY(control->isEnabled());
}

void LayoutTest::autoSizedLabelsKeepTheirPlaceAndTakeTheirTextsSize_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QRect>("stored");

    // The stored height of 66 stands for two lines of 33 each; the two legend labels have one
    // line.
    QTest::newRow("L_tema") << QStringLiteral("L_tema")
                            << QStringLiteral("Выбираем щелчком все числа, которые делятся нацело на 5")
                            << QRect(10, 10, 352, 66);
    QTest::newRow("Label16") << QStringLiteral("Label16") << QStringLiteral("верно")
                             << QRect(426, 242, 65, 33);
    QTest::newRow("Label17") << QStringLiteral("Label17") << QStringLiteral("неверно")
                             << QRect(426, 266, 91, 33);
}

// Where the designed font is missing, these three take the measurements of the
// font standing in for it: place as stored, size close to the stored one.
void LayoutTest::autoSizedLabelsKeepTheirPlaceAndTakeTheirTextsSize()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QRect, stored);

    const auto *label = Form1->findChild<TLabel *>(name);
    QVERIFY(label);
    QCOMPARE(label->caption(), caption);
    QCOMPARE(label->pos(), stored.topLeft());
    QCOMPARE(label->font().pixelSize(), 24);
    // Allows 3 pixels more than stored or down to 85 percent of it, in integer arithmetic: a
    // stored 65 accepts 55 to 68, 91 accepts 77 to 94, and 352 accepts 299 to 355.
    QVERIFY2(label->width() <= stored.width() + 3 && label->width() >= stored.width() * 85 / 100,
             qPrintable(QString::number(label->width())));
    const QFontMetrics metrics(label->font());
    // Recovers the number of lines from the stored height: 66 / 33 is 2, and 33 / 33 is 1.
    const int lines = stored.height() / 33;
    // The lower bound is the lines without any gap between them, the upper bound the lines with
    // the font's full line spacing, so the check holds for whichever font is in use.
    QVERIFY2(label->height() >= lines * metrics.height()
                 && label->height() <= lines * metrics.lineSpacing(),
             qPrintable(QString::number(label->height())));
}

void LayoutTest::taskTextBreaksIntoTwoLinesWithin352()
{
    const TLabel *task = Form1->L_tema;
    QVERIFY(task->wordWrap());
    const QFontMetrics metrics(task->font());
    // On a single line the text would be wider than the label may be, so a width within 352 can
    // only come from wrapping.
    QVERIFY(metrics.horizontalAdvance(task->caption()) > 352);
    QVERIFY(task->width() <= 352);
    // Two lines: more than one line's height, less than three.
    QVERIFY(task->height() > metrics.lineSpacing());
    QVERIFY(task->height() < 3 * metrics.height());
}

void LayoutTest::windowIsAFixedTopmostToolWindowOwnedByTheApplicationWindow()
{
    QCOMPARE(Form1->windowTitle(), QStringLiteral("Признак делимости на 5"));
    const Qt::WindowFlags flags = Form1->windowFlags();
    // windowType() picks the type out of the flags; the hints are separate bits and are tested one
    // by one.
    QCOMPARE(Form1->windowType(), Qt::Tool);
    QVERIFY(flags.testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    // Equal minimum and maximum sizes are what keep the user from resizing the window.
    QCOMPARE(Form1->minimumSize(), QSize(534, 409));
    QCOMPARE(Form1->maximumSize(), QSize(534, 409));
    // A top-level widget with a parent is owned by the parent's window, which ties this one to the
    // application window.
    QCOMPARE(Form1->parentWidget(), Application->applicationWindow());
    QCOMPARE(Application->MainForm(), Form1);
    QCOMPARE(Form1->windowOpacity(), 1.0);
    QVERIFY(!Form1->testAttribute(Qt::WA_TranslucentBackground));
}

void LayoutTest::manifestsMakeNoControl()
{
    QCOMPARE(Form1->findChild<QObject *>(QStringLiteral("XPManifest1")), nullptr);
    QCOMPARE(Form1->findChild<QObject *>(QStringLiteral("XPManifest2")), nullptr);
    // No control may be found at this point of the window, not even an invisible one without a
    // name, which the two lookups above would miss.
    QCOMPARE(Form1->childAt(384, 120), nullptr);
    // The 37 controls of the window and the 2 of the group box, nothing else.
    QCOMPARE(Form1->findChildren<QWidget *>(Qt::FindDirectChildrenOnly).size(), 37);
    // The 36 windowless controls and GroupBox1 make the 37 direct children; B1 and SpeedButton2
    // inside the group box bring the total to 39.
    QCOMPARE(Form1->findChildren<QWidget *>().size(), 39);
}

void LayoutTest::onlyGroupBoxAndB1AreChildWindows()
{
    // Names the direct children that are absent from the parent's windowless list. What remains
    // are the controls that are windows of their own.
    const auto windowed = [](const QWidget *parent) {
        QStringList names;
        for (const QWidget *child : parent->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (!WindowlessNames(parent).contains(child->objectName()))
                names.append(child->objectName());
        }
        return names;
    };
    QCOMPARE(windowed(Form1), QStringList{QStringLiteral("GroupBox1")});
    QCOMPARE(windowed(Form1->GroupBox1), QStringList{QStringLiteral("B1")});
    QCOMPARE(WindowlessNames(Form1->GroupBox1), QStringList{QStringLiteral("SpeedButton2")});
}

void LayoutTest::windowlessListAtFirstDisplayEndsWithTheCoversInCardOrder()
{
    QStringList expected{QStringLiteral("L_tema"), QStringLiteral("Image1")};
    // Runs to 17 because Label16 and Label17, the captions of the legend, follow the fifteen card
    // labels.
    for (int number = 1; number <= 17; ++number)
        expected.append(QStringLiteral("Label%1").arg(number));
    expected << QStringLiteral("Shape16") << QStringLiteral("Shape17");
    // The covers come after everything else, so each starts above all the windowless controls that
    // are not covers.
    for (int card = 1; card <= CardCount; ++card)
        expected.append(QStringLiteral("Shape%1").arg(card));

    QCOMPARE(WindowlessNames(Form1), expected);
    QVERIFY(ShowForm());
    // The same comparison before and after the first showing proves that showing the window does
    // not reorder the controls.
    QCOMPARE(WindowlessNames(Form1), expected);
}

void LayoutTest::everyCoverStartsAboveItsLabel()
{
    QVERIFY(ShowForm());
    for (int card = 1; card <= CardCount; ++card) {
        QVERIFY2(IsCovered(card), qPrintable(QString::number(card)));
        const QPoint middle = CardBox(card).center();
        // childAt() returns the topmost child at the point. Both the label and the cover contain
        // it, so getting the cover confirms the order as a press would meet it.
        QCOMPARE(Form1->childAt(middle), Cover(card));
        QCOMPARE(Cover(card)->shape(), TShapeType::stRoundRect);
        QCOMPARE(Cover(card)->pen().color, clGray);
        QCOMPARE(Number(card)->alignment(), TAlignment::taCenter);
        QCOMPARE(Number(card)->font().pixelSize(), 32);
    }
}

void LayoutTest::formCreatePlacesTheWindowBeforeItIsShown()
{
    // The position must already be set here, otherwise the window could appear elsewhere and jump.
    QVERIFY(!Form1->isVisible());
    QCOMPARE(Form1->pos(), QPoint(120, 40));
    QVERIFY(ShowForm());
    QCOMPARE(Form1->pos(), QPoint(120, 40));
    // For a top-level window pos() counts the frame as well, so both must name the same corner.
    QCOMPARE(Form1->frameGeometry().topLeft(), QPoint(120, 40));
}

void LayoutTest::formCreateColoursTheSwatches()
{
    // Swatch 16 must show the colour of a number divisible by 5, and swatch 17 that of one which
    // is not. These are the colours the cards use for their verdict.
    for (const auto &[number, colour] :
         {std::pair{16, DivisibleFill}, std::pair{17, NotDivisibleFill}}) {
        const TShape *swatch = Form1->Shape(number);
        QCOMPARE(swatch->brush().style(), TBrushStyle::bsSolid);
        QCOMPARE(ColorToQColor(swatch->brush().color()), colour);
        QCOMPARE(swatch->pen().color, clBlack);
        QCOMPARE(swatch->shape(), TShapeType::stRectangle);
        // Without a handler a press on a swatch has nothing to run, unlike a press on a card's
        // cover.
        QVERIFY(!swatch->OnMouseDown);
    }
}

void LayoutTest::formCreateDealsDistinctNumbersOnceBeforeTheFirstShowing()
{
    QVERIFY(!Form1->isVisible());
    // Creating the form deals exactly once. The count is read before the window is shown, so the
    // showing cannot have contributed to it.
    QCOMPARE(Deals(), 1);
    const QStringList captions = Captions();
    // One to three digits without a leading zero. This alone would still admit 901 to 999, so the
    // range check in the loop narrows it to 900.
    const QRegularExpression numberText(QStringLiteral("^[1-9][0-9]{0,2}$"));
    QSet<QString> seen;
    for (int card = 1; card <= CardCount; ++card) {
        const QString caption = captions[card - 1];
        QVERIFY2(numberText.match(caption).hasMatch(), qPrintable(caption));
        QVERIFY(caption.toInt() >= 1 && caption.toInt() <= 900);
        // Ties the captions to the pool by position: card 1 shows entry 0 and card 15 entry 14.
        QCOMPARE(caption, QString::fromStdString(drill::NumberPool[card - 1]));
        seen.insert(caption);
    }
    // Repeated captions would collapse in the set and leave it smaller than the number of cards.
    QCOMPARE(seen.size(), CardCount);
    QVERIFY(!captions.contains(QStringLiteral("0")));
}

PRIZNAK5_TEST_MAIN(LayoutTest)

#include "layout_test.moc"
