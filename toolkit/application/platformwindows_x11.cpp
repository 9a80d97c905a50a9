// SPDX-License-Identifier: GPL-3.0-or-later
#include "platformwindows.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QObject>
#include <QPointer>
#include <QtGui/qguiapplication_platform.h>
#include <QWidget>

#include <xcb/shape.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

namespace {

xcb_connection_t *Connection()
{
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// Asks for all the atoms at once, so that they cost one round trip.
template <std::size_t N>
std::array<xcb_atom_t, N> Atoms(xcb_connection_t *connection, const char *const (&names)[N])
{
    std::array<xcb_intern_atom_cookie_t, N> cookies;
    for (std::size_t i = 0; i < N; ++i)
        cookies[i] = xcb_intern_atom(connection, false, uint16_t(strlen(names[i])), names[i]);
    std::array<xcb_atom_t, N> atoms;
    for (std::size_t i = 0; i < N; ++i) {
        xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(connection, cookies[i], nullptr);
        atoms[i] = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        free(reply);
    }
    return atoms;
}

xcb_window_t RootWindow(xcb_connection_t *connection)
{
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

constexpr uint32_t StateRemove = 0;
constexpr uint32_t StateAdd = 1;

// Asks the window manager to add or remove the above state of a mapped window.
void RequestAbove(xcb_connection_t *connection, xcb_window_t window, uint32_t action)
{
    const auto [state, above] = Atoms(connection, {"_NET_WM_STATE", "_NET_WM_STATE_ABOVE"});
    constexpr uint32_t FromApplication = 1;
    xcb_client_message_event_t request = {};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = window;
    request.type = state;
    request.data.data32[0] = action;
    request.data.data32[1] = above;
    request.data.data32[3] = FromApplication;
    xcb_send_event(connection, false, RootWindow(connection),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&request));
    xcb_flush(connection);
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
constexpr const char *RootRequestNames[] = {
    "_NET_ACTIVE_WINDOW", "_NET_NUMBER_OF_DESKTOPS", "_NET_DESKTOP_GEOMETRY",
    "_NET_DESKTOP_VIEWPORT", "_NET_CURRENT_DESKTOP", "_NET_SHOWING_DESKTOP",
    "_NET_CLOSE_WINDOW", "_NET_MOVERESIZE_WINDOW", "_NET_WM_MOVERESIZE",
    "_NET_RESTACK_WINDOW", "_NET_REQUEST_FRAME_EXTENTS", "_NET_WM_DESKTOP",
    "_NET_WM_STATE", "_NET_WM_FULLSCREEN_MONITORS", "WM_CHANGE_STATE",
    "_KDE_WM_CHANGE_STATE",
};

// A request to activate a window is a client message to the root, which
// reaches every client that selects the root's substructure. Read on Qt's own
// connection, it comes before the change of focus that it leads to.
class TaskbarActivationFilter : public QObject, public QAbstractNativeEventFilter {
public:
    TaskbarActivationFilter(QWidget *entryWindow, QWidget *ownedWindow,
                            xcb_connection_t *connection)
        : QObject(entryWindow)
        , m_entryWindow(entryWindow)
        , m_ownedWindow(ownedWindow)
        , m_connection(connection)
        , m_root(RootWindow(connection))
        , m_rootRequests(Atoms(connection, RootRequestNames))
    {
        qGuiApp->installNativeEventFilter(this);
        // Qt's own selection on the root stays as it is.
        uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        const auto cookie = xcb_get_window_attributes(connection, m_root);
        if (auto *attributes = xcb_get_window_attributes_reply(connection, cookie, nullptr)) {
            mask |= attributes->your_event_mask;
            free(attributes);
        }
        xcb_change_window_attributes(connection, m_root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(connection);
    }

    ~TaskbarActivationFilter() override { qGuiApp->removeNativeEventFilter(this); }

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
            return IsRootSubstructureEvent(event, m_root);
        }
        const auto *request = reinterpret_cast<const xcb_client_message_event_t *>(event);
        constexpr uint32_t FromPager = 2;
        // Ids are read now: the owned window may have none yet when the watch begins.
        if (request->type == m_rootRequests[0] && request->format == 32
            && request->data.data32[0] == FromPager && m_focusWindow != XCB_NONE
            && (isWindow(request->window, m_entryWindow) || isWindow(request->window, m_ownedWindow)))
            minimiseEntryWindow();
        return std::find(m_rootRequests.begin(), m_rootRequests.end(), request->type)
            != m_rootRequests.end();
    }

private:
    static bool isWindow(xcb_window_t id, const QWidget *window)
    {
        return window && id == xcb_window_t(window->internalWinId());
    }

    // Asked of the window manager (ICCCM's iconic state) rather than of Qt,
    // whose idea of the window's state may not have caught up with the
    // events before this request. Qt learns of the change from the window
    // manager, and the owned window follows.
    void minimiseEntryWindow()
    {
        const auto [changeState] = Atoms(m_connection, {"WM_CHANGE_STATE"});
        constexpr uint32_t IconicState = 3;
        xcb_client_message_event_t request = {};
        request.response_type = XCB_CLIENT_MESSAGE;
        request.format = 32;
        request.window = xcb_window_t(m_entryWindow->winId());
        request.type = changeState;
        request.data.data32[0] = IconicState;
        xcb_send_event(m_connection, false, m_root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char *>(&request));
        xcb_flush(m_connection);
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
    QPointer<QWidget> m_ownedWindow;
    xcb_connection_t *m_connection;
    xcb_window_t m_root;
    std::array<xcb_atom_t, std::size(RootRequestNames)> m_rootRequests;
};

// ICCCM has every window manager put WM_STATE on a window it takes on, once
// it has taken it on. Rewriting the owned window's WM_TRANSIENT_FOR then has
// the window managers that dropped the owner they did not know yet (metacity,
// marco and mutter say "Invalid WM_TRANSIENT_FOR") read it again, and only
// then hand the owner's activation on to its modal window; to the others it
// is the same value again.
class OwnerRenewal : public QObject, public QAbstractNativeEventFilter {
public:
    OwnerRenewal(QWidget *owner, QWidget *ownedWindow, xcb_connection_t *connection)
        : QObject(owner)
        , m_owner(owner)
        , m_ownedWindow(ownedWindow)
        , m_connection(connection)
    {
        const auto [wmState] = Atoms(connection, {"WM_STATE"});
        m_wmState = wmState;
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
        if (change->atom != m_wmState || change->state != XCB_PROPERTY_NEW_VALUE
            || !m_owner || change->window != xcb_window_t(m_owner->internalWinId()))
            return false;
        m_done = true;
        renew();
        deleteLater();
        return false;
    }

private:
    void renew()
    {
        if (!m_ownedWindow || !m_ownedWindow->internalWinId())
            return;
        const auto owned = xcb_window_t(m_ownedWindow->internalWinId());
        const auto owner = xcb_window_t(m_owner->internalWinId());
        xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, owned, XCB_ATOM_WM_TRANSIENT_FOR,
                            XCB_ATOM_WINDOW, 32, 1, &owner);
        xcb_flush(m_connection);
        // xfwm4 takes a utility window whose owner it does not know for
        // transient for its group, and gives the owner's layer to the owner's
        // group when it takes the owner on, which lowers this window under
        // every other. It ignores a request for a state that a window has
        // already, so the above state is asked away and back.
        if (m_ownedWindow->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) {
            RequestAbove(m_connection, owned, StateRemove);
            RequestAbove(m_connection, owned, StateAdd);
        }
    }

    QPointer<QWidget> m_owner;
    QPointer<QWidget> m_ownedWindow;
    xcb_connection_t *m_connection;
    xcb_atom_t m_wmState = XCB_ATOM_NONE;
    bool m_done = false;
};

} // namespace

namespace PlatformWindows {

bool MakeInvisible(QWidget *window)
{
    // Another platform than xcb (Wayland, chosen by the user) would show the
    // window as a small white square.
    xcb_connection_t *connection = Connection();
    if (!connection)
        return false;
    // A shape request to a server without the extension is a fatal error.
    const xcb_query_extension_reply_t *shape = xcb_get_extension_data(connection, &xcb_shape_id);
    if (!shape || !shape->present)
        return false;
    const auto id = xcb_window_t(window->winId());
    for (const xcb_shape_kind_t kind : {XCB_SHAPE_SK_BOUNDING, XCB_SHAPE_SK_INPUT})
        xcb_shape_rectangles(connection, XCB_SHAPE_SO_SET, kind, XCB_CLIP_ORDERING_UNSORTED, id,
                             0, 0, 0, nullptr);
    xcb_flush(connection);
    return true;
}

bool ShowsOwnerAfterFirstFrame()
{
    return true;
}

void RenewOwnerOnceManaged(QWidget *owner, QWidget *ownedWindow)
{
    if (xcb_connection_t *connection = Connection())
        new OwnerRenewal(owner, ownedWindow, connection);
}

// Window managers minimise a transient window along with its owner. Hiding it
// instead would withdraw it, and a withdrawn window loses its states (staying
// on top, off the taskbar) in the window manager, which then does not take
// them back from a window that is mapped again before Qt rewrites them.
void FollowOwner(QWidget *window, bool ownerMinimised)
{
    if (!Connection()) {
        window->setVisible(!ownerMinimised);
        return;
    }
    if (ownerMinimised) {
        if (!window->isMinimized())
            window->showMinimized();
    } else {
        window->showNormal();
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
void KeepOffTaskbar(QWidget *window)
{
    xcb_connection_t *connection = Connection();
    if (!connection)
        return;
    const auto id = xcb_window_t(window->winId());
    const auto [state, skipTaskbar, skipPager, modal] =
        Atoms(connection, {"_NET_WM_STATE", "_NET_WM_STATE_SKIP_TASKBAR",
                           "_NET_WM_STATE_SKIP_PAGER", "_NET_WM_STATE_MODAL"});
    const xcb_atom_t wanted[] = {skipTaskbar, skipPager, modal};

    std::vector<xcb_atom_t> states;
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(connection, false, id, state, XCB_ATOM_ATOM, 0, 1024);
    if (xcb_get_property_reply_t *reply = xcb_get_property_reply(connection, cookie, nullptr)) {
        const auto *atoms = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply));
        states.assign(atoms, atoms + xcb_get_property_value_length(reply) / sizeof(xcb_atom_t));
        free(reply);
    }
    for (const xcb_atom_t atom : wanted) {
        if (std::find(states.begin(), states.end(), atom) == states.end())
            states.push_back(atom);
    }
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, state, XCB_ATOM_ATOM, 32,
                        uint32_t(states.size()), states.data());
    xcb_flush(connection);
}

// fluxbox drops a preset above state from a window with WM_TRANSIENT_FOR, yet
// takes the request. The window manager reads the request after the window's
// map request, as both come from this connection, so the window is managed by
// then; to a window manager that kept the state it changes nothing.
void KeepAbove(QWidget *window)
{
    if (xcb_connection_t *connection = Connection())
        RequestAbove(connection, xcb_window_t(window->winId()), StateAdd);
}

void MinimiseOnTaskbarClick(QWidget *entryWindow, QWidget *ownedWindow)
{
    if (xcb_connection_t *connection = Connection())
        new TaskbarActivationFilter(entryWindow, ownedWindow, connection);
}

// Before the first showing, Qt asks the window manager for the outer frame's
// place (the gravity of the size hints says so), which is what move() meant.
void PlaceFrame(QWidget *, const QPoint &)
{
}

} // namespace PlatformWindows
