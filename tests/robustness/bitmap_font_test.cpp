// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/form1test.h"
#include "tests/support/testmain.h"

#include "mainwindow/tform1.h"
#include "mainwindow/unit1.h"
#include "toolkit/controls/tgroupbox.h"
#include "toolkit/controls/tlabel.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPushButton>
#include <QTest>

namespace {

// The core of a glyph stroke, darker than the gray outline of a card.
bool IsInk(QRgb pixel)
{
    return qRed(pixel) < 100 && qGreen(pixel) < 100 && qBlue(pixel) < 100;
}

// The font and the text a control of the window draws.
struct DrawnText {
    QFont font;
    QString text;
};

DrawnText TextOf(const QString &name)
{
    const QWidget *control = Form1->findChild<QWidget *>(name);
    if (const auto *label = qobject_cast<const TLabel *>(control))
        return {label->font(), label->caption()};
    if (const auto *group = qobject_cast<const TGroupBox *>(control))
        return {group->font(), group->caption()};
    if (const auto *button = qobject_cast<const QPushButton *>(control))
        return {button->font(), button->text()};
    return {};
}

} // namespace

// Runs with a font configuration in which "MS Sans Serif" is Windows' own
// bitmap face (wine's copies of sserife.fon and its kin: three sizes, 13, 16
// and 20 pixels) and Liberation Sans stands in for Arial, as on a Windows PC.
class BitmapFontTest : public Form1Test {
    Q_OBJECT

private slots:
    void theBitmapFaceIsInstalled();
    void everyTextIsDrawnInAFaceWithItsLettersAtItsSize_data();
    void everyTextIsDrawnInAFaceWithItsLettersAtItsSize();
    void everyTextAsksForAnInstalledFamily_data();
    void everyTextAsksForAnInstalledFamily();
    void numbersArePaintedAtTheirFullHeight();
};

// Else the other tests would pass for want of the fault's cause: the face is
// there and, asked for the numbers' 32 pixels, comes out at a smaller size.
void BitmapFontTest::theBitmapFaceIsInstalled()
{
    const QString family = QStringLiteral("MS Sans Serif");
    QVERIFY(QFontDatabase::hasFamily(family));
    QFont font(family);
    font.setPixelSize(32);
    font.setStyleStrategy(QFont::NoFontMerging);
    QVERIFY2(QFontMetrics(font).height() < 32, qPrintable(QString::number(QFontMetrics(font).height())));
}

void BitmapFontTest::everyTextIsDrawnInAFaceWithItsLettersAtItsSize_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("pixels");

    QTest::newRow("a number") << QStringLiteral("Label1") << 32;
    QTest::newRow("the task") << QStringLiteral("L_tema") << 24;
    QTest::newRow("верно") << QStringLiteral("Label16") << 24;
    QTest::newRow("неверно") << QStringLiteral("Label17") << 24;
    QTest::newRow("задание") << QStringLiteral("GroupBox1") << 16;
    QTest::newRow("повторить") << QStringLiteral("B1") << 24;
    QTest::newRow("выход") << QStringLiteral("SpeedButton2") << 24;
}

void BitmapFontTest::everyTextIsDrawnInAFaceWithItsLettersAtItsSize()
{
    QFETCH(QString, name);
    QFETCH(int, pixels);

    const DrawnText drawn = TextOf(name);
    QVERIFY(!drawn.text.isEmpty());
    const QFontInfo face(drawn.font);
    QVERIFY2(QFontDatabase::isSmoothlyScalable(face.family()), qPrintable(face.family()));
    QCOMPARE(face.pixelSize(), pixels);
    const QFontMetrics metrics(drawn.font);
    QVERIFY2(metrics.height() >= pixels, qPrintable(face.family() + u' ' + QString::number(metrics.height())));
    for (const QChar letter : drawn.text) {
        if (!letter.isSpace())
            QVERIFY2(metrics.inFont(letter), qPrintable(face.family() + u' ' + letter));
    }
}

void BitmapFontTest::everyTextAsksForAnInstalledFamily_data()
{
    everyTextIsDrawnInAFaceWithItsLettersAtItsSize_data();
}

// Asked for a family it does not have, Qt's Windows font database reads the
// names of every installed font before it tries the substitutes, which on a
// PC with an office suite's fonts costs the start a second; so the window
// names only installed families, "Arial Unicode MS" (not installed here)
// included.
void BitmapFontTest::everyTextAsksForAnInstalledFamily()
{
    QFETCH(QString, name);

    const QString family = TextOf(name).font.family();
    QVERIFY2(QFontDatabase::hasFamily(family), qPrintable(family));
}

// As painted: a digit of the 32-pixel font stands well over 20 pixels, the
// height of the bitmap face's largest size.
void BitmapFontTest::numbersArePaintedAtTheirFullHeight()
{
    QVERIFY(ShowForm());
    const QImage window = Rendered().convertToFormat(QImage::Format_RGB32);
    for (int card = 1; card <= CardCount; ++card) {
        const QRect box = CardBox(card).adjusted(1, 1, -1, -1);
        int top = box.bottom() + 1;
        int bottom = box.top() - 1;
        for (int y = box.top(); y <= box.bottom(); ++y) {
            for (int x = box.left(); x <= box.right(); ++x) {
                if (IsInk(window.pixel(x, y))) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
            }
        }
        const int height = bottom - top + 1;
        QVERIFY2(height > 20, qPrintable(QStringLiteral("card %1: %2 pixels").arg(card).arg(height)));
    }
}

PRIZNAK5_TEST_MAIN(BitmapFontTest)

#include "bitmap_font_test.moc"
