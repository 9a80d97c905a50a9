// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/form1test.h"
#include "tests/support/testmain.h"

#include "mainwindow/tform1.h"
#include "mainwindow/unit1.h"
#include "toolkit/application/applicationwindow.h"
#include "toolkit/controls/tbutton.h"
#include "toolkit/controls/tspeedbutton.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Ends a message loop that closing failed to end, so that the test fails
// with a code instead of hanging.
constexpr int GaveUp = 99;

int RunLoopWhile(const std::function<void()> &action)
{
    QTimer giveUp;
    giveUp.setSingleShot(true);
    QObject::connect(&giveUp, &QTimer::timeout, [] { QCoreApplication::exit(GaveUp); });
    giveUp.start(10000);
    QTimer::singleShot(0, action);
    return QCoreApplication::exec();
}

} // namespace

Q_DECLARE_METATYPE(std::function<void()>)

// Every way of closing the window ends the message loop at once, without a
// question, with exit code 0.
class ClosingTest : public Form1Test {
    Q_OBJECT

private slots:
    void everyWayOfClosingEndsTheProgram_data();
    void everyWayOfClosingEndsTheProgram();
    void runShowsTheWindowThenDestroysItAfterTheLoop();
};

void ClosingTest::everyWayOfClosingEndsTheProgram_data()
{
    QTest::addColumn<std::function<void()>>("close");

    QTest::newRow("\"выход\" pressed with the mouse") << std::function<void()>([] {
        QTest::mouseClick(Form1->SpeedButton2, Qt::LeftButton);
    });
    QTest::newRow("\"выход\" clicked from code")
        << std::function<void()>([] { Form1->SpeedButton2->click(); });
    QTest::newRow("the caption's close button or Alt+F4")
        << std::function<void()>([] { Form1->close(); });
    QTest::newRow("the taskbar entry's close command")
        << std::function<void()>([] { Application->applicationWindow()->close(); });
}

void ClosingTest::everyWayOfClosingEndsTheProgram()
{
    QFETCH(std::function<void()>, close);

    QVERIFY(ShowForm());
    QCOMPARE(Application->MainForm(), Form1);
    bool askedAnything = false;
    const int code = RunLoopWhile([&] {
        close();
        askedAnything = QApplication::activeModalWidget() != nullptr;
    });
    QCOMPARE(code, 0);
    QVERIFY(!askedAnything);
    QVERIFY(!Form1->isVisible());
}

void ClosingTest::runShowsTheWindowThenDestroysItAfterTheLoop()
{
    QPointer<TForm1> window = Form1;
    bool shownAsExpected = false;
    bool gaveUp = false;
    // Run() returns 0 whatever ends its loop, so a give-up is told apart here.
    QTimer giveUp;
    giveUp.setSingleShot(true);
    QObject::connect(&giveUp, &QTimer::timeout, [&] {
        gaveUp = true;
        QCoreApplication::exit(GaveUp);
    });
    giveUp.start(10000);
    QTimer::singleShot(0, [&] {
        const bool active = QTest::qWaitForWindowActive(Form1);
        shownAsExpected = active && Form1->isVisible() && Form1->pos() == QPoint(120, 40)
            && QApplication::focusWidget() == Form1->B1;
        QTest::mouseClick(Form1->SpeedButton2, Qt::LeftButton);
    });
    const int code = Application->Run();
    const bool referenceCleared = Form1 == nullptr;
    // Whatever the run left in Form1, the test's cleanup must not touch a
    // destroyed window.
    Form1 = window.data();

    QCOMPARE(code, 0);
    QVERIFY(!gaveUp);
    QVERIFY(shownAsExpected);
    QVERIFY(window.isNull());
    QVERIFY(referenceCleared);
    QCOMPARE(Application->MainForm(), nullptr);
}

PRIZNAK5_TEST_MAIN(ClosingTest)

#include "closing_test.moc"
