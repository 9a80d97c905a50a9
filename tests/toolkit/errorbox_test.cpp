// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/testmain.h"
#include "toolkit/controls/handlerguard.h"
#include "toolkit/application/tapplication.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <functional>
#include <stdexcept>

namespace {

struct SeenBox {
    bool shown = false;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString title;
    QString text;
    QMessageBox::StandardButtons buttons;
};

// Waits for the modal box a handler raises, reads it and presses OK.
class ErrorBoxAnswerer {
public:
    ErrorBoxAnswerer()
    {
        QObject::connect(&m_poll, &QTimer::timeout, &m_poll, [this] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            seen = {true, box->icon(), box->windowTitle(), box->text(), box->standardButtons()};
            m_poll.stop();
            box->accept();
        });
        m_poll.start(10);
    }

    SeenBox seen;

private:
    QTimer m_poll;
};

} // namespace

class ErrorBoxTest : public QObject {
    Q_OBJECT

private slots:
    void errorFromAHandlerIsShownAndTheProgramGoesOn_data();
    void errorFromAHandlerIsShownAndTheProgramGoesOn();
    void handlerThatSucceedsShowsNothing();
    void unassignedHandlerShowsNothing();
};

void ErrorBoxTest::errorFromAHandlerIsShownAndTheProgramGoesOn_data()
{
    QTest::addColumn<std::function<void()>>("handler");
    QTest::addColumn<QString>("message");

    QTest::newRow("runtime error") << std::function<void()>([] {
        throw std::runtime_error("boom");
    }) << QStringLiteral("boom");
    QTest::newRow("Cyrillic message") << std::function<void()>([] {
        throw std::invalid_argument("'' не число");
    }) << QStringLiteral("'' не число");
}

void ErrorBoxTest::errorFromAHandlerIsShownAndTheProgramGoesOn()
{
    QFETCH(std::function<void()>, handler);
    QFETCH(QString, message);

    ErrorBoxAnswerer answerer;
    CallHandler(handler);
    const SeenBox &seen = answerer.seen;

    QVERIFY(seen.shown);
    QCOMPARE(seen.icon, QMessageBox::Critical);
    QCOMPARE(seen.title, Application->Title());
    QCOMPARE(seen.text, message);
    QCOMPARE(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));

    // The next handler runs as usual, without a box of its own.
    ErrorBoxAnswerer next;
    bool ranAfter = false;
    CallHandler(std::function<void()>([&] { ranAfter = true; }));
    QVERIFY(ranAfter);
    QVERIFY(!next.seen.shown);
}

// A box runs its own event loop, where the answerer's timer would see it; a
// handler that raises nothing returns before that timer ever fires.
void ErrorBoxTest::handlerThatSucceedsShowsNothing()
{
    ErrorBoxAnswerer answerer;
    int calls = 0;
    CallHandler(std::function<void(int)>([&](int step) { calls += step; }), 2);
    QCOMPARE(calls, 2);
    QVERIFY(!answerer.seen.shown);
}

// An unassigned handler is skipped, not called into std::bad_function_call.
void ErrorBoxTest::unassignedHandlerShowsNothing()
{
    ErrorBoxAnswerer answerer;
    CallHandler(std::function<void()>());
    QVERIFY(!answerer.seen.shown);
}

PRIZNAK5_TEST_MAIN(ErrorBoxTest)

#include "errorbox_test.moc"
