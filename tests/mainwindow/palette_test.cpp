// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/form1test.h"
#include "tests/support/testmain.h"

#include "mainwindow/tform1.h"
#include "mainwindow/unit1.h"
#include "toolkit/controls/tbutton.h"
#include "toolkit/controls/tgroupbox.h"
#include "toolkit/controls/tlabel.h"
#include "toolkit/controls/tspeedbutton.h"

#include <QApplication>
#include <QImage>
#include <QPalette>
#include <QTest>

namespace {

// A desktop's dark scheme, as KDE's Breeze Dark or GNOME's dark theme hands
// it to Qt: light text on dark windows and buttons.
QPalette DarkScheme()
{
    QPalette dark(QColor(49, 54, 59), QColor(35, 38, 41));
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        dark.setColor(group, QPalette::WindowText, QColor(239, 240, 241));
        dark.setColor(group, QPalette::Text, QColor(239, 240, 241));
        dark.setColor(group, QPalette::ButtonText, QColor(239, 240, 241));
        dark.setColor(group, QPalette::Base, QColor(27, 30, 32));
    }
    return dark;
}

int Lightness(QRgb pixel)
{
    return qGray(pixel);
}

} // namespace

// Whatever the desktop's colour scheme, the window keeps the light look it
// was designed in: every text dark on white.
class PaletteTest : public Form1Test {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void windowLooksTheSameUnderADarkScheme_data();
    void windowLooksTheSameUnderADarkScheme();
    void everyTextReadsDarkOnWhite_data();
    void everyTextReadsDarkOnWhite();

private:
    QPalette m_desktopPalette;
};

void PaletteTest::initTestCase()
{
    m_desktopPalette = QApplication::palette();
}

void PaletteTest::cleanup()
{
    Form1Test::cleanup();
    QApplication::setPalette(m_desktopPalette);
}

void PaletteTest::windowLooksTheSameUnderADarkScheme_data()
{
    QTest::addColumn<bool>("whileShown");
    QTest::newRow("scheme set before the window is built") << false;
    QTest::newRow("scheme changed while the window is shown") << true;
}

void PaletteTest::windowLooksTheSameUnderADarkScheme()
{
    QFETCH(bool, whileShown);

    QVERIFY(ShowForm());
    const QImage designed = Rendered();
    if (!whileShown) {
        Form1Test::cleanup();
        QApplication::setPalette(DarkScheme());
        // A new window, dealt the same numbers as the first.
        Form1Test::init();
        QVERIFY(ShowForm());
    } else {
        QApplication::setPalette(DarkScheme());
        QVERIFY(FlushRepaints());
    }
    QCOMPARE(Rendered(), designed);
}

void PaletteTest::everyTextReadsDarkOnWhite_data()
{
    QTest::addColumn<QString>("name");
    for (const char *name : {"L_tema", "Label1", "Label15", "Label16", "Label17", "GroupBox1", "B1",
                             "SpeedButton2"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

// The letters are the darkest pixels of a control's box, and they are dark;
// the box's first row is the white window or a light button face.
void PaletteTest::everyTextReadsDarkOnWhite()
{
    QFETCH(QString, name);

    QApplication::setPalette(DarkScheme());
    Form1Test::cleanup();
    Form1Test::init();
    QVERIFY(ShowForm());
    const QImage window = Rendered().convertToFormat(QImage::Format_RGB32);
    const auto *control = Form1->findChild<QWidget *>(name);
    QVERIFY(control);
    QRect box(control->mapTo(Form1, QPoint()), control->size());
    if (name == QLatin1String("GroupBox1"))
        box = QRect(box.topLeft() + Form1->GroupBox1->captionRect().topLeft(),
                    Form1->GroupBox1->captionRect().size());
    int darkest = 255;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x)
            darkest = std::min(darkest, Lightness(window.pixel(x, y)));
    }
    QVERIFY2(darkest < 64, qPrintable(QString::number(darkest)));
    const int background = Lightness(window.pixel(box.center().x(), box.top() + 3));
    QVERIFY2(background > 200, qPrintable(QString::number(background)));
}

PRIZNAK5_TEST_MAIN(PaletteTest)

#include "palette_test.moc"
