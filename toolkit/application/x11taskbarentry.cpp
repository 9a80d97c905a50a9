// SPDX-License-Identifier: GPL-3.0-or-later
#include "x11taskbarentry.h"

#include "x11destroywatch.h"
#include "x11framewatch.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QObject>
#include <QtGui/qguiapplication_platform.h>
#include <QWidget>

#include <xcb/shape.h>
#include <xcb/xcb_icccm.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

using Atoms = X11TaskbarEntry::Atoms;

xcb_window_t IdOf(const QWidget *window)
{
    return xcb_window_t(window->internalWinId());
}

xcb_window_t RootWindow(const Atoms &atoms)
{
    return atoms.ewmh.screens[0]->root;
}

// The name the window manager gives itself on its check window (EWMH), empty
// where none answers. An error (a check window left by a window manager that
// has ended) goes with its reply.
std::string WindowManagerName(Atoms &atoms)
{
    xcb_ewmh_connection_t &ewmh = atoms.ewmh;
    xcb_window_t check = XCB_NONE;
    if (!xcb_ewmh_get_supporting_wm_check_reply(
            &ewmh, xcb_ewmh_get_supporting_wm_check(&ewmh, RootWindow(atoms)), &check, nullptr))
        return {};
    xcb_ewmh_get_utf8_strings_reply_t name;
    if (!xcb_ewmh_get_wm_name_reply(&ewmh, xcb_ewmh_get_wm_name(&ewmh, check), &name, nullptr))
        return {};
    std::string result(name.strings, name.strings_len);
    xcb_ewmh_get_utf8_strings_reply_wipe(&name);
    return result;
}

// Asks the window manager to add or remove the above state of a mapped window.
void RequestAbove(Atoms &atoms, xcb_window_t window, xcb_ewmh_wm_state_action_t action)
{
    xcb_ewmh_request_change_wm_state(&atoms.ewmh, 0, window, action,
                                     atoms.ewmh._NET_WM_STATE_ABOVE, XCB_ATOM_NONE,
                                     XCB_EWMH_CLIENT_SOURCE_TYPE_NORMAL);
    xcb_flush(atoms.ewmh.connection);
}

// Asks the window manager to take back its mark on a mapped window that wants
// the user's attention.
void WithdrawAttention(Atoms &atoms, xcb_window_t window)
{
    xcb_ewmh_request_change_wm_state(&atoms.ewmh, 0, window, XCB_EWMH_WM_STATE_REMOVE,
                                     atoms.ewmh._NET_WM_STATE_DEMANDS_ATTENTION, XCB_ATOM_NONE,
                                     XCB_EWMH_CLIENT_SOURCE_TYPE_NORMAL);
    xcb_flush(atoms.ewmh.connection);
}

// Whether the window manager has a window in ICCCM's iconic state now.
bool IsIconic(const Atoms &atoms, xcb_window_t window)
{
    xcb_connection_t *connection = atoms.ewmh.connection;
    const auto cookie = xcb_get_property(connection, false, window, atoms.wmState, atoms.wmState, 0, 1);
    xcb_get_property_reply_t *reply = xcb_get_property_reply(connection, cookie, nullptr);
    if (!reply)
        return false;
    const bool iconic = reply->format == 32 && xcb_get_property_value_length(reply) >= 4
        && *static_cast<const uint32_t *>(xcb_get_property_value(reply)) == XCB_ICCCM_WM_STATE_ICONIC;
    free(reply);
    return iconic;
}

// The events that selecting the root's substructure brings about every
// top-level window of the screen. Qt never asked for them and would take a
// window's configuration seen from the root for a change of the screens.
bool IsRootSubstructureEvent(const xcb_generic_event_t *event, xcb_window_t root)
{
    const auto pair = [event](const auto *e) { return std::pair(e->event, e->window); };
    std::pair<xcb_window_t, xcb_window_t> eventAndWindow;
    switch (event->response_type & ~0x80) {
    case XCB_CONFIGURE_NOTIFY:
        eventAndWindow = pair(reinterpret_cast<const xcb_configure_notify_event_t *>(event));
        break;
    case XCB_MAP_NOTIFY:
        eventAndWindow = pair(reinterpret_cast<const xcb_map_notify_event_t *>(event));
        break;
    case XCB_UNMAP_NOTIFY:
        eventAndWindow = pair(reinterpret_cast<const xcb_unmap_notify_event_t *>(event));
        break;
    case XCB_DESTROY_NOTIFY:
        eventAndWindow = pair(reinterpret_cast<const xcb_destroy_notify_event_t *>(event));
        break;
    case XCB_REPARENT_NOTIFY:
        eventAndWindow = pair(reinterpret_cast<const xcb_reparent_notify_event_t *>(event));
        break;
    case XCB_GRAVITY_NOTIFY:
        eventAndWindow = pair(reinterpret_cast<const xcb_gravity_notify_event_t *>(event));
        break;
    case XCB_CIRCULATE_NOTIFY:
        eventAndWindow = pair(reinterpret_cast<const xcb_circulate_notify_event_t *>(event));
        break;
    case XCB_CREATE_NOTIFY: {
        const auto *created = reinterpret_cast<const xcb_create_notify_event_t *>(event);
        eventAndWindow = {created->parent, created->window};
        break;
    }
    default:
        return false;
    }
    return eventAndWindow.first == root && eventAndWindow.second != root;
}

// The requests that clients send the window manager through the root (the
// root window messages of the window manager conventions, ICCCM's and KDE's
// change of state). With the root's substructure selected they reach this
// program too, and Qt warns of those it does not know.
bool IsRootRequest(const Atoms &atoms, xcb_atom_t type)
{
    const xcb_ewmh_connection_t &ewmh = atoms.ewmh;
    const xcb_atom_t requests[] = {
        ewmh._NET_ACTIVE_WINDOW, ewmh._NET_NUMBER_OF_DESKTOPS, ewmh._NET_DESKTOP_GEOMETRY,
        ewmh._NET_DESKTOP_VIEWPORT, ewmh._NET_CURRENT_DESKTOP, ewmh._NET_SHOWING_DESKTOP,
        ewmh._NET_CLOSE_WINDOW, ewmh._NET_MOVERESIZE_WINDOW, ewmh._NET_WM_MOVERESIZE,
        ewmh._NET_RESTACK_WINDOW, ewmh._NET_REQUEST_FRAME_EXTENTS, ewmh._NET_WM_DESKTOP,
        ewmh._NET_WM_STATE, ewmh._NET_WM_FULLSCREEN_MONITORS, atoms.wmChangeState,
        atoms.kdeWmChangeState,
    };
    return std::find(std::begin(requests), std::end(requests), type) != std::end(requests);
}

// A click on the taskbar entry of the active program minimises it. Taskbars
// decide that for the window they see as active, which is the main window,
// not the entry's own, so they only ask the window manager to activate one of
// the two. A request to activate a window is a client message to the root,
// which reaches every client that selects the root's substructure. Read on
// Qt's own connection, it comes before the change of focus that it leads to.
//
// Taskbars (lxpanel's, and libwnck's in xfce4-panel and others) say they act
// for the user, as a pager, and give the time of the click. Tools and window
// lists that activate a window with no click of their own (xdotool's
// windowactivate, rofi's window list, a script) say the same of themselves
// but give no time: activating the active program that way keeps it shown.
class TaskbarClickWatch : public QObject, public QAbstractNativeEventFilter {
public:
    TaskbarClickWatch(QWidget *entryWindow, QWidget *mainWindow, Atoms &atoms)
        : QObject(entryWindow)
        , m_entryWindow(entryWindow)
        , m_mainWindow(mainWindow)
        , m_atoms(atoms)
    {
        qGuiApp->installNativeEventFilter(this);
        // Qt's own selection on the root stays as it is.
        xcb_connection_t *connection = m_atoms.ewmh.connection;
        const xcb_window_t root = RootWindow(m_atoms);
        uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        const auto cookie = xcb_get_window_attributes(connection, root);
        if (auto *attributes = xcb_get_window_attributes_reply(connection, cookie, nullptr)) {
            mask |= attributes->your_event_mask;
            free(attributes);
        }
        xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(connection);
    }

    ~TaskbarClickWatch() override { qGuiApp->removeNativeEventFilter(this); }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        switch (event->response_type & ~0x80) {
        case XCB_FOCUS_IN:
        case XCB_FOCUS_OUT:
            followFocus(reinterpret_cast<const xcb_focus_in_event_t *>(event));
            return false;
        case XCB_CLIENT_MESSAGE:
            break;
        default:
            return IsRootSubstructureEvent(event, RootWindow(m_atoms));
        }
        const auto *request = reinterpret_cast<const xcb_client_message_event_t *>(event);
        if (request->type == m_atoms.ewmh._NET_ACTIVE_WINDOW && isTaskbarClick(*request))
            minimiseEntryWindow();
        return IsRootRequest(m_atoms, request->type);
    }

private:
    // Ids are read now: the main window may have none yet when the watch begins.
    bool isTaskbarClick(const xcb_client_message_event_t &request) const
    {
        const auto isWindow = [&request](const QWidget *window) {
            return window && request.window == IdOf(window);
        };
        return request.format == 32
            && request.data.data32[0] == XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER
            && request.data.data32[1] != XCB_CURRENT_TIME && m_focusWindow != XCB_NONE
            && (isWindow(m_entryWindow) || isWindow(m_mainWindow));
    }

    // Asked of the window manager (ICCCM's iconic state) rather than of Qt,
    // whose idea of the window's state may not have caught up with the
    // events before this request. Qt learns of the change from the window
    // manager, and the main window follows.
    void minimiseEntryWindow()
    {
        const uint32_t iconic[] = {XCB_ICCCM_WM_STATE_ICONIC};
        xcb_ewmh_send_client_message(m_atoms.ewmh.connection, xcb_window_t(m_entryWindow->winId()),
                                     RootWindow(m_atoms), m_atoms.wmChangeState, 1, iconic);
        xcb_flush(m_atoms.ewmh.connection);
    }

    // Qt takes a change of focus in later, and a request that follows the
    // change on the connection must be judged after it: the program's own
    // windows are the only ones whose focus events reach it, in order.
    void followFocus(const xcb_focus_in_event_t *event)
    {
        if (event->mode == XCB_NOTIFY_MODE_GRAB || event->mode == XCB_NOTIFY_MODE_UNGRAB
            || event->detail == XCB_NOTIFY_DETAIL_POINTER)
            return;
        if ((event->response_type & ~0x80) == XCB_FOCUS_IN)
            m_focusWindow = event->event;
        else if (event->event == m_focusWindow)
            m_focusWindow = XCB_NONE;
    }

    xcb_window_t m_focusWindow = XCB_NONE;
    QPointer<QWidget> m_entryWindow;
    QPointer<QWidget> m_mainWindow;
    Atoms &m_atoms;
};

// ICCCM has every window manager put WM_STATE on a window it takes on, once
// it has taken it on. Rewriting the main window's WM_TRANSIENT_FOR then has
// the window managers that dropped the owner they did not know yet (metacity,
// marco and mutter say "Invalid WM_TRANSIENT_FOR") read it again, and only
// then hand the owner's activation on to its modal window; to the others it
// is the same value again.
class OwnerRenewal : public QObject, public QAbstractNativeEventFilter {
public:
    OwnerRenewal(QWidget *owner, QWidget *mainWindow, Atoms &atoms)
        : QObject(owner)
        , m_owner(owner)
        , m_mainWindow(mainWindow)
        , m_atoms(atoms)
    {
        qGuiApp->installNativeEventFilter(this);
    }

    ~OwnerRenewal() override { qGuiApp->removeNativeEventFilter(this); }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (eventType != "xcb_generic_event_t" || m_done)
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        if ((event->response_type & ~0x80) != XCB_PROPERTY_NOTIFY)
            return false;
        const auto *change = reinterpret_cast<const xcb_property_notify_event_t *>(event);
        if (change->atom != m_atoms.wmState || change->state != XCB_PROPERTY_NEW_VALUE
            || !m_owner || change->window != IdOf(m_owner))
            return false;
        m_done = true;
        renew();
        deleteLater();
        return false;
    }

private:
    void renew()
    {
        if (!m_mainWindow || !m_mainWindow->internalWinId())
            return;
        const xcb_window_t mainWindow = IdOf(m_mainWindow);
        xcb_icccm_set_wm_transient_for(m_atoms.ewmh.connection, mainWindow, IdOf(m_owner));
        xcb_flush(m_atoms.ewmh.connection);
        // xfwm4 takes a utility window whose owner it does not know for
        // transient for its group, and gives the owner's layer to the owner's
        // group when it takes the owner on, which lowers this window under
        // every other. It ignores a request for a state that a window has
        // already, so the above state is asked away and back.
        if (m_mainWindow->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) {
            RequestAbove(m_atoms, mainWindow, XCB_EWMH_WM_STATE_REMOVE);
            RequestAbove(m_atoms, mainWindow, XCB_EWMH_WM_STATE_ADD);
        }
    }

    QPointer<QWidget> m_owner;
    QPointer<QWidget> m_mainWindow;
    Atoms &m_atoms;
    bool m_done = false;
};

} // namespace

std::unique_ptr<X11TaskbarEntry> X11TaskbarEntry::ForConnection()
{
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return nullptr;
    return std::make_unique<X11TaskbarEntry>(x11->connection());
}

// Every atom is asked for at once, so that they cost one round trip.
X11TaskbarEntry::X11TaskbarEntry(xcb_connection_t *connection)
    : m_connection(connection)
{
    xcb_intern_atom_cookie_t *conventions = xcb_ewmh_init_atoms(connection, &m_atoms.ewmh);
    const std::pair<const char *, xcb_atom_t *> others[] = {
        {"WM_STATE", &m_atoms.wmState},
        {"WM_CHANGE_STATE", &m_atoms.wmChangeState},
        {"_KDE_WM_CHANGE_STATE", &m_atoms.kdeWmChangeState},
    };
    std::vector<xcb_intern_atom_cookie_t> cookies;
    for (const auto &[name, atom] : others)
        cookies.push_back(xcb_intern_atom(connection, false, uint16_t(strlen(name)), name));
    xcb_ewmh_init_atoms_replies(&m_atoms.ewmh, conventions, nullptr);
    for (std::size_t i = 0; i < cookies.size(); ++i) {
        xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(connection, cookies[i], nullptr);
        *others[i].second = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        free(reply);
    }
}

X11TaskbarEntry::~X11TaskbarEntry()
{
    delete m_clickWatch.data();
    delete m_ownerRenewal.data();
    delete m_frameWatch.data();
    xcb_ewmh_connection_wipe(&m_atoms.ewmh);
}

// Where the X server lacks the SHAPE extension, a shape request would be a
// fatal error.
bool X11TaskbarEntry::makeInvisible(QWidget *entryWindow)
{
    const xcb_query_extension_reply_t *shape = xcb_get_extension_data(m_connection, &xcb_shape_id);
    if (!shape || !shape->present)
        return false;
    const auto id = xcb_window_t(entryWindow->winId());
    for (const xcb_shape_kind_t kind : {XCB_SHAPE_SK_BOUNDING, XCB_SHAPE_SK_INPUT})
        xcb_shape_rectangles(m_connection, XCB_SHAPE_SO_SET, kind, XCB_CLIP_ORDERING_UNSORTED, id,
                             0, 0, 0, nullptr);
    xcb_flush(m_connection);
    m_entryWindow = entryWindow;
    return true;
}

void X11TaskbarEntry::mainWindowSet(QWidget *mainWindow, QWidget *entryWindow)
{
    new X11DestroyWatch(mainWindow, entryWindow);
}

// Showing the entry's window first would hold the main window's first frame
// back by a window-manager cycle.
bool X11TaskbarEntry::showsAfterFirstFrame() const
{
    return true;
}

// Before the first showing, Qt asks the window manager for the outer frame's
// place (the gravity of the size hints says so), which is what move() meant;
// nothing is left to place here.
void X11TaskbarEntry::mainWindowShowing(QWidget *mainWindow)
{
    if (!m_frameWatch)
        m_frameWatch = new X11FrameWatch(mainWindow, RootWindow(m_atoms), m_atoms.wmState);
    if (m_entryWindow) {
        if (!m_clickWatch)
            m_clickWatch = new TaskbarClickWatch(m_entryWindow, mainWindow, m_atoms);
        if (mainWindow->windowFlags().testFlag(Qt::Tool)) {
            keepOffTaskbar(mainWindow);
            keepShownBesideOtherPrograms(mainWindow);
        }
    }
    // fluxbox drops a preset above state from a window with WM_TRANSIENT_FOR,
    // yet takes the request. The window manager reads the request after the
    // window's map request, which Qt makes after this, as both come from this
    // connection, so the window is managed by then; to a window manager that
    // kept the state it changes nothing.
    if (mainWindow->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) {
        QMetaObject::invokeMethod(
            mainWindow,
            [this, mainWindow] {
                RequestAbove(m_atoms, xcb_window_t(mainWindow->winId()), XCB_EWMH_WM_STATE_ADD);
            },
            Qt::QueuedConnection);
    }
}

// Minimised by the window manager, which had framed the window when it said
// so (X11FrameWatch tells why), and still minimised: Qt tells of a state
// later than the X server does, and mutter shows the window as soon as its
// frame is there.
bool X11TaskbarEntry::startsMinimised(const QWidget *mainWindow) const
{
    if (!m_frameWatch || !m_frameWatch->framedAtLastStateChange())
        return false;
    return IsIconic(m_atoms, IdOf(mainWindow));
}

// Window managers read an owned window's owner when they take the owned
// window on, and drop one they do not manage yet. The entry's window, mapped
// later, is named to them again as soon as they manage it.
void X11TaskbarEntry::entryShowing(QWidget *mainWindow)
{
    if (m_entryWindow && !m_ownerRenewal)
        m_ownerRenewal = new OwnerRenewal(m_entryWindow, mainWindow, m_atoms);
    if (!m_entryWindow)
        return;
    // kwin (KDE Plasma) marks a window mapped with a user time of 0, which keeps the focus off
    // it elsewhere, as wanting attention; this request, read right after the map, takes it back.
    QMetaObject::invokeMethod(
        m_entryWindow,
        [this] { WithdrawAttention(m_atoms, IdOf(m_entryWindow)); },
        Qt::QueuedConnection);
}

// Window managers minimise a transient window along with its owner. Hiding it
// instead would withdraw it, and a withdrawn window loses its states (staying
// on top, off the taskbar) in the window manager, which then does not take
// them back from a window that is mapped again before Qt rewrites them.
void X11TaskbarEntry::follow(QWidget *mainWindow, bool entryMinimised)
{
    if (entryMinimised) {
        if (!mainWindow->isMinimized())
            mainWindow->showMinimized();
    } else {
        mainWindow->showNormal();
    }
}

// Qt merges the states it sets when it maps a window with those already on
// it, so states written here just before the mapping survive it.
//
// The owner, the invisible application window, carries the taskbar and
// switcher entry. Were it to take the focus and pass it on, the switcher would
// list it as the window used last and every Alt+Tab would come back here. As
// the owner's modal window this one takes the focus in its place, right from
// the window manager, and the owner is not focused itself. mutter does this
// for a modal dialog only (get_modal_transient), and a dialog's type would
// make GNOME Shell, which attaches modal dialogs, pull this window onto its
// invisible owner: under mutter the owner is focused, and Alt+Tab keeps
// coming back to it.
void X11TaskbarEntry::keepOffTaskbar(QWidget *mainWindow)
{
    xcb_ewmh_connection_t &ewmh = m_atoms.ewmh;
    const auto id = xcb_window_t(mainWindow->winId());
    std::vector<xcb_atom_t> states;
    xcb_ewmh_get_atoms_reply_t current;
    if (xcb_ewmh_get_wm_state_reply(&ewmh, xcb_ewmh_get_wm_state(&ewmh, id), &current, nullptr)) {
        states.assign(current.atoms, current.atoms + current.atoms_len);
        xcb_ewmh_get_atoms_reply_wipe(&current);
    }
    for (const xcb_atom_t atom :
         {ewmh._NET_WM_STATE_SKIP_TASKBAR, ewmh._NET_WM_STATE_SKIP_PAGER, ewmh._NET_WM_STATE_MODAL}) {
        if (std::find(states.begin(), states.end(), atom) == states.end())
            states.push_back(atom);
    }
    xcb_ewmh_set_wm_state(&ewmh, id, uint32_t(states.size()), states.data());
    xcb_flush(m_connection);
}

// kwin (KDE Plasma) takes a utility window for a palette of the window it is
// transient for, and hides it (unmapped, _NET_WM_STATE_HIDDEN, not minimised)
// a moment after a window of another program becomes active: as the entry's
// modal window, the main window would be gone whenever the learner works in
// another window, and a click meant for it would find nothing there. A normal
// window it keeps shown, with the same frame. The other window managers keep
// the type Qt gives a tool window, the one their workarounds above were found
// with. Qt writes a window's type when it creates the window, not when it
// maps it.
void X11TaskbarEntry::keepShownBesideOtherPrograms(QWidget *mainWindow)
{
    if (WindowManagerName(m_atoms) != "KWin")
        return;
    xcb_atom_t normal = m_atoms.ewmh._NET_WM_WINDOW_TYPE_NORMAL;
    xcb_ewmh_set_wm_window_type(&m_atoms.ewmh, xcb_window_t(mainWindow->winId()), 1, &normal);
    xcb_flush(m_connection);
}
