// SPDX-License-Identifier: GPL-3.0-or-later
#include "sessionbus.h"

#include <QtGlobal>

#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)

#include <QByteArray>
#include <QFile>

#include <xcb/xcb.h>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace {

// An address of no transport: libdbus refuses it at once, where without an
// address it would autolaunch a bus.
constexpr char NoBus[] = "disabled:";

// libdbus autolaunches only without an address in the environment, without
// the user's bus in the runtime directory, and with an X display.
bool LibdbusWouldAutolaunch()
{
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")
        || qEnvironmentVariableIsEmpty("DISPLAY"))
        return false;
    const QByteArray runtimeDirectory = qgetenv("XDG_RUNTIME_DIR");
    struct stat userBus {};
    return runtimeDirectory.isEmpty()
        || stat((runtimeDirectory + "/bus").constData(), &userBus) != 0
        || !S_ISSOCK(userBus.st_mode) || userBus.st_uid != getuid();
}

// Read where libdbus reads it, in its order.
QByteArray MachineId()
{
    for (const char *path : {"/var/lib/dbus/machine-id", "/etc/machine-id"}) {
        QFile file(QString::fromLatin1(path));
        if (file.open(QIODevice::ReadOnly)) {
            const QByteArray id = file.readLine().trimmed();
            if (id.size() == 32)
                return id;
        }
    }
    return {};
}

xcb_atom_t ExistingAtom(xcb_connection_t *connection, const QByteArray &name)
{
    const auto cookie = xcb_intern_atom(connection, true, uint16_t(name.size()), name.constData());
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

QByteArray StringProperty(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t property)
{
    if (window == XCB_NONE || property == XCB_ATOM_NONE)
        return {};
    const auto cookie =
        xcb_get_property(connection, false, window, property, XCB_ATOM_STRING, 0, 1024);
    xcb_get_property_reply_t *reply = xcb_get_property_reply(connection, cookie, nullptr);
    QByteArray value;
    if (reply && reply->format == 8 && reply->bytes_after == 0)
        value = QByteArray(static_cast<const char *>(xcb_get_property_value(reply)),
                           xcb_get_property_value_length(reply));
    std::free(reply);
    const qsizetype end = value.indexOf('\0');
    return end < 0 ? value : value.left(end);
}

// dbus-launch publishes a bus it started for the display as a property of the
// window that owns a selection named after the user and the machine, for as
// long as the bus runs.
QByteArray LaunchedBusAddress(xcb_connection_t *connection)
{
    const passwd *user = getpwuid(getuid());
    const QByteArray machine = MachineId();
    if (!user || machine.isEmpty())
        return {};
    const xcb_atom_t selection = ExistingAtom(
        connection, "_DBUS_SESSION_BUS_SELECTION_" + QByteArray(user->pw_name) + '_' + machine);
    if (selection == XCB_ATOM_NONE)
        return {};
    const auto cookie = xcb_get_selection_owner(connection, selection);
    xcb_get_selection_owner_reply_t *reply =
        xcb_get_selection_owner_reply(connection, cookie, nullptr);
    const xcb_window_t owner = reply ? reply->owner : xcb_window_t(XCB_NONE);
    std::free(reply);
    return StringProperty(connection, owner, ExistingAtom(connection, "_DBUS_SESSION_BUS_ADDRESS"));
}

// The accessibility bus launcher names its bus on the root window of the
// display's screen too. Qt reads it only once it has a session bus.
QByteArray RootAccessibilityBusAddress(xcb_connection_t *connection, int screenNumber)
{
    xcb_screen_iterator_t screen = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber && screen.rem > 0; ++i)
        xcb_screen_next(&screen);
    if (screen.rem == 0)
        return {};
    return StringProperty(connection, screen.data->root, ExistingAtom(connection, "AT_SPI_BUS"));
}

} // namespace

void PrepareSessionBus()
{
    if (!LibdbusWouldAutolaunch())
        return;
    int screenNumber = 0;
    xcb_connection_t *connection = xcb_connect(nullptr, &screenNumber);
    QByteArray launchedBus;
    QByteArray accessibilityBus;
    if (xcb_connection_has_error(connection) == 0) {
        launchedBus = LaunchedBusAddress(connection);
        accessibilityBus = RootAccessibilityBusAddress(connection, screenNumber);
    }
    xcb_disconnect(connection);
    if (!launchedBus.isEmpty()) {
        qputenv("DBUS_SESSION_BUS_ADDRESS", launchedBus);
        return;
    }
    qputenv("DBUS_SESSION_BUS_ADDRESS", NoBus);
    if (!accessibilityBus.isEmpty() && qEnvironmentVariableIsEmpty("AT_SPI_BUS_ADDRESS"))
        qputenv("AT_SPI_BUS_ADDRESS", accessibilityBus);
}

#else

void PrepareSessionBus()
{
}

#endif
