// SPDX-License-Identifier: GPL-3.0-or-later
// The program's taskbar entry as Windows itself sees it, on Qt's Windows
// platform in the program's own process: the styles the taskbar reads, the
// window menu it shows for the program's button, and what its commands do to
// the main window. The end-to-end test reaches the entry only through the X
// window manager, which hides and shows the main window along with it by
// itself, and wine lets no other process read a window's menu.
#include "tests/support/form1test.h"
#include "tests/support/testmain.h"

#include "mainwindow/tform1.h"
#include "mainwindow/unit1.h"
#include "toolkit/application/applicationwindow.h"
#include "toolkit/controls/tbutton.h"

#include <QApplication>
#include <QHash>
#include <QPointer>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <windows.h>

namespace {

HWND Handle(QWidget *window)
{
    return reinterpret_cast<HWND>(window->winId());
}

HWND EntryHandle()
{
    return Handle(Application->applicationWindow());
}

// What the taskbar does with the program's button: a click while the program
// is active, a click again, and the commands of the button's window menu.
void TaskbarCommand(WPARAM command)
{
    PostMessageW(EntryHandle(), WM_SYSCOMMAND, command, 0);
}

// wine puts "About Wine" into every window menu; Windows has no such item.
constexpr UINT WinesAboutCommand = SC_SCREENSAVE + 1;

// The commands of the entry's window menu, in their order, separators left out.
QStringList WindowMenuCommands()
{
    static const QHash<UINT, QString> names{
        {SC_RESTORE, QStringLiteral("restore")},   {SC_MOVE, QStringLiteral("move")},
        {SC_SIZE, QStringLiteral("size")},         {SC_MINIMIZE, QStringLiteral("minimize")},
        {SC_MAXIMIZE, QStringLiteral("maximize")}, {SC_CLOSE, QStringLiteral("close")},
    };
    QStringList commands;
    const HMENU menu = GetSystemMenu(EntryHandle(), FALSE);
    for (int item = 0; item < GetMenuItemCount(menu); ++item) {
        if (GetMenuState(menu, UINT(item), MF_BYPOSITION) & MF_SEPARATOR)
            continue;
        const UINT command = GetMenuItemID(menu, item);
        if (command == WinesAboutCommand)
            continue;
        commands << names.value(command, QString::number(command, 16));
    }
    return commands;
}

bool HasStyle(HWND window, int which, LONG_PTR style)
{
    return (GetWindowLongPtrW(window, which) & style) == style;
}

QRect FrameOf(HWND window)
{
    RECT frame;
    GetWindowRect(window, &frame);
    return QRect(QPoint(frame.left, frame.top), QPoint(frame.right - 1, frame.bottom - 1));
}

} // namespace

class TaskbarEntryTest : public Form1Test {
    Q_OBJECT

private slots:
    void theEntryIsTheProgramsOneTaskbarButton();
    void itsWindowMenuOffersRestoreMinimizeAndClose();
    void aClickMinimisesTheProgramAndTheNextRestoresIt();
    void theMenusCloseEndsTheRun();

private:
    static bool ShowAsTheRunDoes();
};

bool TaskbarEntryTest::ShowAsTheRunDoes()
{
    Application->applicationWindow()->showWithMainForm();
    return ShowForm();
}

void TaskbarEntryTest::theEntryIsTheProgramsOneTaskbarButton()
{
    QVERIFY(ShowAsTheRunDoes());
    const HWND entry = EntryHandle();
    const HWND form = Handle(Form1);
    QVERIFY(IsWindowVisible(entry));
    QVERIFY(HasStyle(entry, GWL_EXSTYLE, WS_EX_APPWINDOW));
    // The taskbar minimises on a click only a window with a minimise box.
    QVERIFY(HasStyle(entry, GWL_STYLE, WS_SYSMENU | WS_MINIMIZEBOX));
    QVERIFY(!HasStyle(entry, GWL_STYLE, WS_MAXIMIZEBOX));
    // The main window: owned by the entry and a tool window, so never listed
    // by itself; above every other window.
    QCOMPARE(GetWindow(form, GW_OWNER), entry);
    QVERIFY(HasStyle(form, GWL_EXSTYLE, WS_EX_TOOLWINDOW | WS_EX_TOPMOST));
    QVERIFY(!HasStyle(form, GWL_EXSTYLE, WS_EX_APPWINDOW));
}

void TaskbarEntryTest::itsWindowMenuOffersRestoreMinimizeAndClose()
{
    QVERIFY(ShowAsTheRunDoes());
    QCOMPARE(WindowMenuCommands().join(u' '), QStringLiteral("restore minimize close"));
}

void TaskbarEntryTest::aClickMinimisesTheProgramAndTheNextRestoresIt()
{
    QVERIFY(ShowAsTheRunDoes());
    const HWND form = Handle(Form1);
    const QRect frame = FrameOf(form);

    TaskbarCommand(SC_MINIMIZE);
    QTRY_VERIFY(IsIconic(EntryHandle()));
    QTRY_VERIFY(!IsWindowVisible(form));
    QVERIFY(!Form1->isVisible());

    TaskbarCommand(SC_RESTORE);
    QTRY_VERIFY(!IsIconic(EntryHandle()));
    QTRY_VERIFY(IsWindowVisible(form));
    QVERIFY(Form1->isVisible());
    QCOMPARE(FrameOf(form), frame);
    QVERIFY(HasStyle(form, GWL_EXSTYLE, WS_EX_TOPMOST));
    QTRY_COMPARE(QApplication::focusWidget(), Form1->B1);
}

// Last: the run destroys the window it ends with.
void TaskbarEntryTest::theMenusCloseEndsTheRun()
{
    QPointer<TForm1> window = Form1;
    bool gaveUp = false;
    QTimer giveUp;
    giveUp.setSingleShot(true);
    QObject::connect(&giveUp, &QTimer::timeout, [&] {
        gaveUp = true;
        QCoreApplication::exit(1);
    });
    giveUp.start(10000);
    QTimer::singleShot(0, [] {
        if (QTest::qWaitForWindowActive(Form1))
            TaskbarCommand(SC_CLOSE);
    });
    const int code = Application->Run();
    Form1 = window.data();

    QCOMPARE(code, 0);
    QVERIFY(!gaveUp);
    QVERIFY(window.isNull());
}

PRIZNAK5_TEST_MAIN(TaskbarEntryTest)

#include "taskbarentry_test.moc"
