// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/testmain.h"
#include "toolkit/application/applicationwindow.h"
#include "toolkit/application/taskbarentry.h"
#include "toolkit/controls/tform.h"

#include <QTest>

#include <memory>
#include <vector>

#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
#include "toolkit/application/x11framewatch.h"

#include <xcb/xcb.h>
#endif

namespace {

// An entry shown after the main window's first frame, as on X, that judges a
// minimised start as the row says the window manager's events let it judge.
class JudgingEntry : public TaskbarEntry {
public:
    explicit JudgingEntry(bool minimisedStart)
        : m_minimisedStart(minimisedStart)
    {
    }

    bool makeInvisible(QWidget *) override { return true; }
    bool showsAfterFirstFrame() const override { return true; }
    bool startsMinimised(const QWidget *) const override { return m_minimisedStart; }
    void follow(QWidget *, bool entryMinimised) override { followed.push_back(entryMinimised); }

    // What the entry's window, minimised or restored, asked of the main window.
    std::vector<bool> followed;

private:
    bool m_minimisedStart;
};

} // namespace

class ApplicationWindowTest : public QObject {
    Q_OBJECT

private slots:
    void entryComesMinimisedOnlyWithAMinimisedStart_data();
    void entryComesMinimisedOnlyWithAMinimisedStart();
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    void frameWatchReadsTheOrderOfFrameAndState_data();
    void frameWatchReadsTheOrderOfFrameAndState();
#endif
};

void ApplicationWindowTest::entryComesMinimisedOnlyWithAMinimisedStart_data()
{
    QTest::addColumn<bool>("minimisedInQt");
    QTest::addColumn<bool>("minimisedStart");

    QTest::newRow("a start shown at once") << false << false;
    // mutter marks a window it has not shown yet iconic, maps it into its frame
    // and only then sets it back to normal: the first frame comes while Qt
    // still reads the window as minimised.
    QTest::newRow("the window manager's mark before it showed the window") << true << false;
    // A window manager's rule, or a start asking for a minimised window.
    QTest::newRow("minimised before its first frame") << true << true;
}

void ApplicationWindowTest::entryComesMinimisedOnlyWithAMinimisedStart()
{
    QFETCH(bool, minimisedInQt);
    QFETCH(bool, minimisedStart);
    auto entry = std::make_unique<JudgingEntry>(minimisedStart);
    JudgingEntry *judge = entry.get();
    ApplicationWindow entryWindow(QStringLiteral("drill"), QIcon(), std::move(entry));
    TForm form;
    entryWindow.setMainForm(&form);
    entryWindow.showWithMainForm();

    form.show();
    if (minimisedInQt)
        form.setWindowState(Qt::WindowMinimized);

    QTRY_VERIFY(entryWindow.isVisible());
    QCOMPARE(entryWindow.isMinimized(), minimisedStart);
    // The main window goes down with a minimised entry, and only then.
    QTRY_COMPARE(judge->followed, minimisedStart ? std::vector<bool>{true} : std::vector<bool>{});
    entryWindow.hide();
    form.hide();
}

#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
namespace {

constexpr xcb_window_t Root = 0x100, Frame = 0x400031, OtherWindow = 0x800007;
constexpr xcb_atom_t WmState = 300, OtherAtom = 301;

// One event of a recorded start, as the X server sent it: the main window (or
// another) put into a frame or back on the root, or a property of it changed.
struct XEvent {
    enum Kind { Reparented, PropertyChanged } kind;
    xcb_window_t window; // 0: the main window
    xcb_window_t parentOrAtom;
};

void Deliver(X11FrameWatch &watch, xcb_window_t mainWindow, const XEvent &recorded)
{
    const xcb_window_t window = recorded.window ? recorded.window : mainWindow;
    QByteArray type("xcb_generic_event_t");
    if (recorded.kind == XEvent::Reparented) {
        xcb_reparent_notify_event_t event{};
        event.response_type = XCB_REPARENT_NOTIFY;
        event.event = window;
        event.window = window;
        event.parent = recorded.parentOrAtom;
        watch.nativeEventFilter(type, &event, nullptr);
    } else {
        xcb_property_notify_event_t event{};
        event.response_type = XCB_PROPERTY_NOTIFY;
        event.window = window;
        event.atom = recorded.parentOrAtom;
        event.state = XCB_PROPERTY_NEW_VALUE;
        watch.nativeEventFilter(type, &event, nullptr);
    }
}

} // namespace

Q_DECLARE_METATYPE(std::vector<XEvent>)

void ApplicationWindowTest::frameWatchReadsTheOrderOfFrameAndState_data()
{
    QTest::addColumn<std::vector<XEvent>>("events");
    QTest::addColumn<bool>("framedAtLastStateChange");

    const XEvent state{XEvent::PropertyChanged, 0, WmState};
    const XEvent framed{XEvent::Reparented, 0, Frame};
    // Recorded under mutter 48 (Xwayland): the main window's first frame came
    // after these, before the state's change back to normal.
    QTest::newRow("mutter: iconic before its frame, then framed")
        << std::vector<XEvent>{state, framed} << false;
    QTest::newRow("mutter: normal before its frame, and again framed")
        << std::vector<XEvent>{state, framed, state} << true;
    QTest::newRow("a rule minimises the window once framed")
        << std::vector<XEvent>{framed, state} << true;
    QTest::newRow("taken back to the root before its state changed")
        << std::vector<XEvent>{framed, {XEvent::Reparented, 0, Root}, state} << false;
    QTest::newRow("another window framed, another property changed")
        << std::vector<XEvent>{{XEvent::Reparented, OtherWindow, Frame}, state,
                               {XEvent::PropertyChanged, 0, OtherAtom}}
        << false;
    QTest::newRow("another window's state after the main window's frame")
        << std::vector<XEvent>{state, framed, {XEvent::PropertyChanged, OtherWindow, WmState}}
        << false;
}

void ApplicationWindowTest::frameWatchReadsTheOrderOfFrameAndState()
{
    QFETCH(std::vector<XEvent>, events);
    QFETCH(bool, framedAtLastStateChange);
    QWidget mainWindow;
    const auto id = xcb_window_t(mainWindow.winId());
    QVERIFY(id != 0);
    X11FrameWatch watch(&mainWindow, Root, WmState);
    for (const XEvent &event : events)
        Deliver(watch, id, event);
    QCOMPARE(watch.framedAtLastStateChange(), framedAtLastStateChange);
}
#endif

PRIZNAK5_TEST_MAIN(ApplicationWindowTest)
#include "applicationwindow_test.moc"
