// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/testmain.h"
#include "toolkit/controls/tlabel.h"
#include "toolkit/controls/tshape.h"
#include "toolkit/controls/windowlesslist.h"

#include <QTest>
#include <QWidget>

#include <memory>

namespace {

// Tests how WindowlessList reorders controls that have no window of their own. QTest runs init and
// cleanup around each test and each data row, so each starts from labels stacked a, b, c under a
// child window w. The tests move labels, then compare the list, spelled as a string of object
// names from bottom to top, and ask childAt which widget a point hits, so the reported order and
// the hit test must agree.
enum class Move { ToFront, ToBack };

// Joins the one-letter object names so that a whole stacking order compares as one string: in
// "bca", b is at the bottom and a on top.
QString Names(const QList<QWidget *> &controls)
{
    QString names;
    for (const QWidget *control : controls)
        names += control->objectName();
    return names;
}

} // namespace

// Lets QTest keep a Move in a data column and QFETCH read it back.
Q_DECLARE_METATYPE(Move)

class WindowlessListTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void listsOnlyWindowlessControlsBottomFirst();
    void movesChangeTheOrderOnlyWhenNeeded_data();
    void movesChangeTheOrderOnlyWhenNeeded();
    void movesFollowEachOther();
    void childWindowsStayAboveTheList();

private:
    QWidget *control(char name) const;

    std::unique_ptr<QWidget> m_parent;
    // Owned by m_parent as its child; this is only a way to reach it.
    QWidget *m_window = nullptr;
};

// Three overlapping controls a, b, c in creation order, then a child window
// w over all of them, the way a form reads its description.
void WindowlessListTest::init()
{
    m_parent = std::make_unique<QWidget>();
    m_parent->resize(200, 100);
    for (const char *name : {"a", "b", "c"}) {
        auto *label = new TLabel(m_parent.get());
        label->setAutoSize(false);
        // All three cover x 10 to 69 and y 10 to 46, so only the stacking order decides which one
        // a point hits.
        label->setGeometry(10, 10, 60, 37);
        label->setObjectName(QString::fromLatin1(name));
    }
    m_window = new QWidget(m_parent.get());
    m_window->setObjectName(QStringLiteral("w"));
    m_window->setGeometry(40, 20, 100, 50);
}

void WindowlessListTest::cleanup()
{
    m_parent.reset();
    // The parent has just deleted this child, so the pointer would dangle.
    m_window = nullptr;
}

QWidget *WindowlessListTest::control(char name) const
{
    return m_parent->findChild<QWidget *>(QString(QLatin1Char(name)));
}

void WindowlessListTest::listsOnlyWindowlessControlsBottomFirst()
{
    QCOMPARE(Names(WindowlessList::Of(m_parent.get())), QStringLiteral("abc"));
    QVERIFY(WindowlessList::IsWindowless(control('a')));
    QVERIFY(!WindowlessList::IsWindowless(m_window));
    // The hit test searches from the top: the last created control wins.
    QCOMPARE(m_parent->childAt(15, 15), control('c'));
}

void WindowlessListTest::movesChangeTheOrderOnlyWhenNeeded_data()
{
    QTest::addColumn<Move>("move");
    QTest::addColumn<char>("target");
    QTest::addColumn<bool>("moved");
    QTest::addColumn<QString>("order");

    QTest::newRow("the top to the front stays") << Move::ToFront << 'c' << false << "abc";
    // Taking a out of "abc" leaves "bc"; putting it back on top gives "bca".
    QTest::newRow("the bottom to the front") << Move::ToFront << 'a' << true << "bca";
    QTest::newRow("the middle to the front") << Move::ToFront << 'b' << true << "acb";
    QTest::newRow("the bottom to the back stays") << Move::ToBack << 'a' << false << "abc";
    QTest::newRow("the top to the back") << Move::ToBack << 'c' << true << "cab";
    QTest::newRow("the middle to the back") << Move::ToBack << 'b' << true << "bac";
}

void WindowlessListTest::movesChangeTheOrderOnlyWhenNeeded()
{
    QFETCH(Move, move);
    QFETCH(char, target);
    QFETCH(bool, moved);
    QFETCH(QString, order);

    QWidget *controlToMove = control(target);
    const bool reported = move == Move::ToFront ? WindowlessList::BringToFront(controlToMove)
                                                : WindowlessList::SendToBack(controlToMove);
    QCOMPARE(reported, moved);
    QCOMPARE(Names(WindowlessList::Of(m_parent.get())), order);
    // The last letter is the topmost control. The point (15, 15) lies left of w, which starts at x
    // 40, so a label is hit.
    QCOMPARE(m_parent->childAt(15, 15)->objectName(), order.right(1));
}

void WindowlessListTest::movesFollowEachOther()
{
    QVERIFY(WindowlessList::SendToBack(control('c')));  // cab
    QVERIFY(WindowlessList::SendToBack(control('b')));  // bca
    QVERIFY(WindowlessList::BringToFront(control('c'))); // bac
    // c is already on top of "bac", so the call reports no move and the next step starts from the
    // same order.
    QVERIFY(!WindowlessList::BringToFront(control('c')));
    QVERIFY(WindowlessList::BringToFront(control('b'))); // acb
    QCOMPARE(Names(WindowlessList::Of(m_parent.get())), QStringLiteral("acb"));
}

void WindowlessListTest::childWindowsStayAboveTheList()
{
    // Inside the labels and inside w, so the hit shows which of them is higher.
    const QPoint overlap(50, 30);
    QCOMPARE(m_parent->childAt(overlap), m_window);
    for (const char name : {'a', 'b', 'c'}) {
        WindowlessList::BringToFront(control(name));
        QCOMPARE(m_parent->childAt(overlap), m_window);
        // Qt stacks sibling widgets in the order of the children list, so w must remain last there
        // too.
        QCOMPARE(m_parent->children().constLast(), m_window);
    }
    // The loop went from "abc" through "bca" and "cab" back to "abc"; sending c to the back then
    // gives "cab".
    WindowlessList::SendToBack(control('c'));
    QCOMPARE(m_parent->childAt(overlap), m_window);
    QCOMPARE(Names(WindowlessList::Of(m_parent.get())), QStringLiteral("cab"));
}

PRIZNAK5_TEST_MAIN(WindowlessListTest)

#include "windowlesslist_test.moc"
