// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/startup/displaychoice.h"

#include <QTest>

// Checks which display ChooseDisplay picks from three facts: the platform name the user chose,
// whether the session is Wayland, and whether an X server can be reached. Each row of the data
// function sets one combination beside its expected choice, and the test function runs once per
// row, passing the three values together. The metatype declaration lets a DisplayChoice travel
// through a test data column.
Q_DECLARE_METATYPE(DisplayChoice)

class DisplayChoiceTest : public QObject {
    Q_OBJECT

private slots:
    void choosesWhereTheWindowCanOpen_data();
    void choosesWhereTheWindowCanOpen();
};

void DisplayChoiceTest::choosesWhereTheWindowCanOpen_data()
{
    QTest::addColumn<QByteArray>("chosenPlatform");
    QTest::addColumn<bool>("waylandSession");
    QTest::addColumn<bool>("x11Reachable");
    QTest::addColumn<DisplayChoice>("choice");

    QTest::newRow("X desktop") << QByteArray() << false << true << DisplayChoice::AsQtChooses;
    QTest::newRow("Wayland desktop with XWayland: the X server")
        << QByteArray() << true << true << DisplayChoice::X11;
    QTest::newRow("Wayland desktop without an X server: Wayland after all")
        << QByteArray() << true << false << DisplayChoice::AsQtChooses;
    QTest::newRow("no display of either kind") << QByteArray() << false << false
                                               << DisplayChoice::NoDisplay;
    QTest::newRow("the user's wayland stands, X or not")
        << QByteArray("wayland") << true << true << DisplayChoice::AsQtChooses;
    QTest::newRow("the user's offscreen needs no display")
        << QByteArray("offscreen") << false << false << DisplayChoice::AsQtChooses;
    QTest::newRow("the user's xcb without an X server")
        << QByteArray("xcb") << true << false << DisplayChoice::NoDisplay;
    // Options after the colon must not hide the platform: "xcb:nograb" still counts as xcb, so
    // without an X server it ends in NoDisplay.
    QTest::newRow("the user's xcb with options, without an X server")
        << QByteArray("xcb:nograb") << false << false << DisplayChoice::NoDisplay;
    QTest::newRow("the user's xcb with an X server")
        << QByteArray("xcb") << false << true << DisplayChoice::AsQtChooses;
    // A bare prefix test would take "xcbother" for xcb and, with no X server, answer NoDisplay.
    QTest::newRow("a platform that merely starts with xcb is another one")
        << QByteArray("xcbother") << false << false << DisplayChoice::AsQtChooses;
}

void DisplayChoiceTest::choosesWhereTheWindowCanOpen()
{
    QFETCH(QByteArray, chosenPlatform);
    QFETCH(bool, waylandSession);
    QFETCH(bool, x11Reachable);
    QFETCH(DisplayChoice, choice);

    QCOMPARE(ChooseDisplay({chosenPlatform, waylandSession, x11Reachable}), choice);
}

// No application object is created, so the rows run on a machine without any display.
QTEST_APPLESS_MAIN(DisplayChoiceTest)
#include "displaychoice_test.moc"
