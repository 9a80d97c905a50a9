/*
 * Opens the real window before each test and checks that it copes with a substitute font: the font
 * actually resolved, the width of the numbers, then a full paint. The tests share the Form1
 * global, which init() fills and cleanup() deletes.
 */
#include "tapplication.h"
#include "tform1.h"
#include "tlabel.h"
#include "unit1.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QTest>

// Runs with a font configuration that holds one fallback family and neither
// the designed fonts nor their metric twins.
class FallbackFontTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void onlyTheFallbackFontIsThere();
    void everyNumberStaysInsideItsCard();
    void windowPaintsWithTheFallback();
};

void FallbackFontTest::init()
{
    Application->CreateForm(Form1);
}

void FallbackFontTest::cleanup()
{
    delete Form1;
    Form1 = nullptr;
}

void FallbackFontTest::onlyTheFallbackFontIsThere()
{
    const QString family = QFontInfo(Form1->Label(1)->font()).family();
    // QFontInfo reports the font really in use, not the one asked for. Matching a part of the name
    // also catches longer names such as "Liberation Sans".
    QVERIFY2(!family.contains(QLatin1String("Liberation")), qPrintable(family));
    QVERIFY2(!family.contains(QLatin1String("Arimo")), qPrintable(family));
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

void FallbackFontTest::windowPaintsWithTheFallback()
{
    Form1->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
    const QImage image = Form1->grab().toImage();
    // A grabbed image is measured in device pixels, so this size holds at a scale factor of 1.
    QCOMPARE(image.size(), QSize(534, 409));
}

int main(int argc, char *argv[])
{
    TApplication application(argc, argv);
    FallbackFontTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "fallbackfonttest.moc"
