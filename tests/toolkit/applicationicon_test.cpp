// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/testmain.h"
#include "toolkit/application/applicationwindow.h"
#include "toolkit/application/tapplication.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QTest>
#include <QWidget>

// The icon the application object gives its windows, which the taskbar, the
// task switcher and the window manager show: MAINICON's picture at every size
// it is asked for (the resources themselves are checked against the Windows
// icon file by the assets' tests).
class ApplicationIconTest : public QObject {
    Q_OBJECT

private slots:
    void iconHasEveryDrawnSize();
    void eachSizeIsItsResourceUnscaled_data();
    void eachSizeIsItsResourceUnscaled();
    void taskbarWindowCarriesTheIcon();
};

namespace {

QImage Pixels(const QImage &image)
{
    return image.convertToFormat(QImage::Format_ARGB32);
}

} // namespace

void ApplicationIconTest::iconHasEveryDrawnSize()
{
    const QList<QSize> sizes = Application->windowIcon().availableSizes();
    QCOMPARE(sizes, (QList<QSize>{{16, 16}, {32, 32}, {64, 64}}));
}

void ApplicationIconTest::eachSizeIsItsResourceUnscaled_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("resource");
    QTest::newRow("small icon") << 16 << QStringLiteral(":/MAINICON-16");
    QTest::newRow("MAINICON itself") << 32 << QStringLiteral(":/MAINICON");
    QTest::newRow("twice the density") << 64 << QStringLiteral(":/MAINICON-64");
}

void ApplicationIconTest::eachSizeIsItsResourceUnscaled()
{
    QFETCH(int, size);
    QFETCH(QString, resource);
    const QImage expected(resource, "png");
    QVERIFY(!expected.isNull());
    const QImage shown = Application->windowIcon().pixmap(QSize(size, size)).toImage();
    QCOMPARE(shown.size(), QSize(size, size));
    QCOMPARE(Pixels(shown), Pixels(expected));
}

void ApplicationIconTest::taskbarWindowCarriesTheIcon()
{
    ApplicationWindow *window = nullptr;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *candidate = qobject_cast<ApplicationWindow *>(widget))
            window = candidate;
    }
    QVERIFY(window);
    for (int size : {16, 32, 64}) {
        QCOMPARE(Pixels(window->windowIcon().pixmap(QSize(size, size)).toImage()),
                 Pixels(Application->windowIcon().pixmap(QSize(size, size)).toImage()));
    }
}

PRIZNAK5_TEST_MAIN(ApplicationIconTest)
#include "applicationicon_test.moc"
