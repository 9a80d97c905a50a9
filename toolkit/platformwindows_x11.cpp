#include "platformwindows.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>
#include <QWidget>

#include <xcb/shape.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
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

} // namespace

namespace PlatformWindows {

void MakeInvisible(QWidget *window)
{
    xcb_connection_t *connection = Connection();
    if (!connection)
        return;
    const auto id = xcb_window_t(window->winId());
    for (const xcb_shape_kind_t kind : {XCB_SHAPE_SK_BOUNDING, XCB_SHAPE_SK_INPUT})
        xcb_shape_rectangles(connection, XCB_SHAPE_SO_SET, kind, XCB_CLIP_ORDERING_UNSORTED, id,
                             0, 0, 0, nullptr);
    xcb_flush(connection);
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
void KeepOffTaskbar(QWidget *window)
{
    xcb_connection_t *connection = Connection();
    if (!connection)
        return;
    const auto id = xcb_window_t(window->winId());
    const auto [state, skipTaskbar, skipPager] = Atoms(
        connection, {"_NET_WM_STATE", "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"});
    const xcb_atom_t wanted[] = {skipTaskbar, skipPager};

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

// Before the first showing, Qt asks the window manager for the outer frame's
// place (the gravity of the size hints says so), which is what move() meant.
void PlaceFrame(QWidget *, const QPoint &)
{
}

} // namespace PlatformWindows
