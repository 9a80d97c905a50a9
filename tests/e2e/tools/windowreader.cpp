// SPDX-License-Identifier: GPL-3.0-or-later
#include "windowreader.h"

#include <xcb/shape.h>
#include <xcb/xcb_icccm.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// Short name for the owning pointer the header declares; the helpers below pair it with std::free,
// since xcb hands out replies allocated with malloc.
template<typename Reply>
using Owned = WindowReader::Owned<Reply>;

// Frees ERROR; throws WindowGone when it says the window does not exist. A
// destroyed window is a bad window to property requests and a bad drawable to
// geometry requests.
void raiseFor(xcb_generic_error_t *error, xcb_window_t window)
{
    if (error == nullptr)
        return;
    // The code is copied out first, because the error is freed before either throw and could not
    // be read afterwards.
    const uint8_t code = error->error_code;
    std::free(error);
    if (code == XCB_WINDOW || code == XCB_DRAWABLE)
        throw WindowReader::WindowGone(window);
    throw std::runtime_error("X error " + std::to_string(code) + " on window " + WindowReader::idText(window));
}

// A core request's reply; an error, or a connection that broke, throws.
template<typename Reply, typename Cookie>
Owned<Reply> replyTo(Reply *(*reply)(xcb_connection_t *, Cookie, xcb_generic_error_t **),
                     xcb_connection_t *connection, Cookie cookie, xcb_window_t window)
{
    xcb_generic_error_t *error = nullptr;
    // Blocks until the answer is in. Owned takes the reply before raiseFor() can throw. The reply
    // function's signature lets the compiler deduce both Reply and Cookie, so callers name
    // neither.
    Owned<Reply> owned(reply(connection, cookie, &error), &std::free);
    raiseFor(error, window);
    // Neither reply nor error was delivered, which is how xcb reports a connection that no longer
    // works.
    if (!owned)
        throw std::runtime_error("the X server gave no reply");
    return owned;
}

// A property read through xcb-ewmh or xcb-icccm: false where the window lacks it.
template<typename Connection, typename Cookie, typename Value>
bool propertyRead(uint8_t (*reply)(Connection *, Cookie, Value *, xcb_generic_error_t **),
                  Connection *connection, Cookie cookie, Value *value, xcb_window_t window)
{
    // The reply functions return 0 both for an X error and for a property that is absent or of the
    // wrong type; only the error pointer tells the two apart. raiseFor() throws for the former and
    // returns for the latter.
    xcb_generic_error_t *error = nullptr;
    if (reply(connection, cookie, value, &error))
        return true;
    raiseFor(error, window);
    return false;
}

} // namespace

std::string WindowReader::idText(xcb_window_t window)
{
    // The longest text is "0x" with eight digits and the terminator, 11 bytes.
    char text[16];
    std::snprintf(text, sizeof text, "0x%x", window);
    return text;
}

// Accepts what strtoul takes with base 0: "42" and "0x2a" both give 42, and a leading 0 means
// octal, so "010" is 8. Zero is refused because it is XCB_NONE, no window at all.
std::optional<xcb_window_t> WindowReader::parseId(const std::string &text)
{
    char *end = nullptr;
    errno = 0;
    const unsigned long value = std::strtoul(text.c_str(), &end, 0);
    // An empty text leaves end at its start, trailing characters as in "12ab" leave it on the 'a',
    // and overflow sets errno, which is why errno is cleared beforehand. The last test matters
    // where unsigned long is wider than the 32 bits of an id.
    if (errno != 0 || end == text.c_str() || *end != '\0' || value == 0 || value > 0xffffffffUL)
        return std::nullopt;
    return xcb_window_t(value);
}

WindowReader::WindowGone::WindowGone(xcb_window_t window)
    : std::runtime_error("window " + WindowReader::idText(window) + " does not exist")
{
}

WindowReader::WindowReader()
{
    // The null name takes the display from DISPLAY; m_screen receives the number of its default
    // screen, which root() and the root window's properties are looked up by.
    m_connection = xcb_connect(nullptr, &m_screen);
    if (xcb_connection_has_error(m_connection)) {
        // xcb_connect returns a connection object even on failure, and it must be released. The
        // destructor does not run when the constructor throws, so both failure paths disconnect
        // themselves.
        xcb_disconnect(m_connection);
        throw std::runtime_error("cannot open the display");
    }
    // Sends the requests for the EWMH atoms; the next call collects the answers. The m_ewmh
    // readers and root() depend on both having succeeded.
    xcb_intern_atom_cookie_t *cookies = xcb_ewmh_init_atoms(m_connection, &m_ewmh);
    if (!xcb_ewmh_init_atoms_replies(&m_ewmh, cookies, nullptr)) {
        xcb_disconnect(m_connection);
        throw std::runtime_error("cannot read the window manager's atoms");
    }
}

WindowReader::~WindowReader()
{
    // Frees what xcb-ewmh allocated inside m_ewmh, but not the connection it was given, which is
    // closed separately.
    xcb_ewmh_connection_wipe(&m_ewmh);
    xcb_disconnect(m_connection);
}

xcb_window_t WindowReader::root() const
{
    return m_ewmh.screens[m_screen]->root;
}

// The position is the outer corner, border included, in root coordinates, while width and height
// leave the border out. Translating the window's own (0, 0) gives the corner inside the border: at
// 105,70 with a border of 5, the box starts at 100,65. FrameWatcher::track() adds the border back
// to get the drawable area.
WindowReader::Box WindowReader::geometry(xcb_window_t window)
{
    const auto size = replyTo(xcb_get_geometry_reply, m_connection, xcb_get_geometry(m_connection, window), window);
    const auto place = replyTo(xcb_translate_coordinates_reply, m_connection,
                               xcb_translate_coordinates(m_connection, window, root(), 0, 0), window);
    return {place->dst_x - size->border_width, place->dst_y - size->border_width, size->width, size->height,
            size->border_width};
}

// Unlike geometry(), the position here is relative to the window's own origin, not to the root.
// The border field is not filled in.
WindowReader::Box WindowReader::shapeExtents(xcb_window_t window)
{
    const auto extents = replyTo(xcb_shape_query_extents_reply, m_connection,
                                 xcb_shape_query_extents(m_connection, window), window);
    return {extents->bounding_shape_extents_x, extents->bounding_shape_extents_y,
            extents->bounding_shape_extents_width, extents->bounding_shape_extents_height};
}

// The chain starts with the window itself and ends with the child of the root, which is left out:
// a client inside a frame gives {client, frame}, and the root itself gives an empty list. Each
// level costs a round trip, and a window that vanishes on the way up throws WindowGone.
std::vector<xcb_window_t> WindowReader::ancestors(xcb_window_t window)
{
    std::vector<xcb_window_t> chain;
    for (xcb_window_t current = window; current != XCB_NONE && current != root();) {
        chain.push_back(current);
        current = replyTo(xcb_query_tree_reply, m_connection, xcb_query_tree(m_connection, current), current)->parent;
    }
    return chain;
}

// Lists depth first, each child followed by what lies below it, without the window itself:
// children A and B, with A1 in A, give A, A1, B. If the window itself is gone, WindowGone reaches
// the caller.
std::vector<xcb_window_t> WindowReader::descendants(xcb_window_t window)
{
    const auto tree = replyTo(xcb_query_tree_reply, m_connection, xcb_query_tree(m_connection, window), window);
    // Points into the reply, so tree has to outlive the loop and the recursion in it.
    const xcb_window_t *children = xcb_query_tree_children(tree.get());
    std::vector<xcb_window_t> found;
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
        // Added before descending, so a child that is destroyed meanwhile stays in the list.
        found.push_back(children[i]);
        try {
            const auto below = descendants(children[i]);
            found.insert(found.end(), below.begin(), below.end());
        } catch (const WindowGone &) {
            // Destroyed since its parent was read: it has no children to list.
        }
    }
    return found;
}

std::string WindowReader::mapState(xcb_window_t window)
{
    switch (replyTo(xcb_get_window_attributes_reply, m_connection,
                    xcb_get_window_attributes(m_connection, window), window)->map_state) {
    case XCB_MAP_STATE_VIEWABLE:
        return "IsViewable";
    // The window is mapped but some ancestor is not, so it cannot be seen.
    case XCB_MAP_STATE_UNVIEWABLE:
        return "IsUnviewable";
    default:
        return "IsUnMapped";
    }
}

bool WindowReader::viewable(xcb_window_t window)
{
    return mapState(window) == "IsViewable";
}

// Empty when the window has no WM_STATE of the type WM_STATE, "Unknown" for a value outside the
// three handled here.
std::string WindowReader::wmState(xcb_window_t window)
{
    const xcb_atom_t wmStateAtom = atom("WM_STATE");
    const auto property = replyTo(xcb_get_property_reply, m_connection,
                                  xcb_get_property(m_connection, 0, window, wmStateAtom, wmStateAtom, 0, 2), window);
    // The length is in bytes, whereas the request asked for two 32-bit units. Only the first, the
    // state, is read.
    if (xcb_get_property_value_length(property.get()) < 4)
        return {};
    switch (*static_cast<const uint32_t *>(xcb_get_property_value(property.get()))) {
    case XCB_ICCCM_WM_STATE_WITHDRAWN:
        return "Withdrawn";
    case XCB_ICCCM_WM_STATE_NORMAL:
        return "Normal";
    case XCB_ICCCM_WM_STATE_ICONIC:
        return "Iconic";
    default:
        return "Unknown";
    }
}

WindowReader::Extents WindowReader::frameExtents(xcb_window_t window)
{
    // Zeroed because the result of propertyRead() is ignored: a window without the property
    // reports four zero extents.
    xcb_ewmh_get_extents_reply_t extents{};
    propertyRead(xcb_ewmh_get_frame_extents_reply, &m_ewmh, xcb_ewmh_get_frame_extents(&m_ewmh, window), &extents,
                 window);
    return {extents.left, extents.right, extents.top, extents.bottom};
}

WindowReader::SizeHints WindowReader::sizeHints(xcb_window_t window)
{
    xcb_size_hints_t hints{};
    SizeHints sizes;
    if (!propertyRead(xcb_icccm_get_wm_normal_hints_reply, m_connection,
                      xcb_icccm_get_wm_normal_hints(m_connection, window), &hints, window))
        return sizes;
    // The flags say which fields the client filled in. A limit without its flag is left unset,
    // whatever number stands in the field.
    if (hints.flags & XCB_ICCCM_SIZE_HINT_P_MIN_SIZE)
        sizes.minimum = Size{hints.min_width, hints.min_height};
    if (hints.flags & XCB_ICCCM_SIZE_HINT_P_MAX_SIZE)
        sizes.maximum = Size{hints.max_width, hints.max_height};
    return sizes;
}

std::vector<std::string> WindowReader::states(xcb_window_t window)
{
    return atomList(xcb_ewmh_get_wm_state(&m_ewmh, window), window);
}

std::vector<std::string> WindowReader::windowTypes(xcb_window_t window)
{
    return atomList(xcb_ewmh_get_wm_window_type(&m_ewmh, window), window);
}

std::optional<xcb_window_t> WindowReader::transientFor(xcb_window_t window)
{
    xcb_window_t owner = XCB_NONE;
    if (!propertyRead(xcb_icccm_get_wm_transient_for_reply, m_connection,
                      xcb_icccm_get_wm_transient_for(m_connection, window), &owner, window))
        return std::nullopt;
    return owner;
}

// A window without the property gives nullopt, which compares unequal to any wanted pid in
// FrameWatcher::matches().
std::optional<uint32_t> WindowReader::pid(xcb_window_t window)
{
    uint32_t pid = 0;
    if (!propertyRead(xcb_ewmh_get_wm_pid_reply, &m_ewmh, xcb_ewmh_get_wm_pid(&m_ewmh, window), &pid, window))
        return std::nullopt;
    return pid;
}

std::optional<std::string> WindowReader::netName(xcb_window_t window)
{
    xcb_ewmh_get_utf8_strings_reply_t name{};
    if (!propertyRead(xcb_ewmh_get_wm_name_reply, &m_ewmh, xcb_ewmh_get_wm_name(&m_ewmh, window), &name, window))
        return std::nullopt;
    // The string carries a length and no terminator. It is copied before the wipe, which frees the
    // reply it points into.
    std::string text(name.strings, name.strings_len);
    xcb_ewmh_get_utf8_strings_reply_wipe(&name);
    return text;
}

// The bytes are passed on as they are; the encoding that comes with them is not looked at.
std::optional<std::string> WindowReader::wmName(xcb_window_t window)
{
    xcb_icccm_get_text_property_reply_t text{};
    if (!propertyRead(xcb_icccm_get_wm_name_reply, m_connection, xcb_icccm_get_wm_name(m_connection, window), &text,
                      window))
        return std::nullopt;
    std::string value(text.name, text.name_len);
    xcb_icccm_get_text_property_reply_wipe(&text);
    return value;
}

std::optional<std::string> WindowReader::wmClass(xcb_window_t window)
{
    xcb_icccm_get_wm_class_reply_t names{};
    if (!propertyRead(xcb_icccm_get_wm_class_reply, m_connection, xcb_icccm_get_wm_class(m_connection, window),
                      &names, window))
        return std::nullopt;
    // WM_CLASS holds an instance name and a class name; only the class is returned, copied before
    // the wipe frees both.
    std::string className = names.class_name;
    xcb_icccm_get_wm_class_reply_wipe(&names);
    return className;
}

std::optional<std::string> WindowReader::name(xcb_window_t window)
{
    auto name = netName(window);
    // The choice hangs on presence, not content: an empty _NET_WM_NAME still wins over WM_NAME.
    return name ? name : wmName(window);
}

// Counts the images in _NET_WM_ICON, one for each size offered, and gives 0 without the property.
int WindowReader::iconCount(xcb_window_t window)
{
    xcb_ewmh_get_wm_icon_reply_t icons{};
    if (!propertyRead(xcb_ewmh_get_wm_icon_reply, &m_ewmh, xcb_ewmh_get_wm_icon(&m_ewmh, window), &icons, window))
        return 0;
    const int count = int(xcb_ewmh_get_wm_icon_length(&icons));
    xcb_ewmh_get_wm_icon_reply_wipe(&icons);
    return count;
}

std::optional<uint32_t> WindowReader::userTime(xcb_window_t window)
{
    // xcb-ewmh reads _NET_WM_USER_TIME_WINDOW as a CARDINAL, and so misses the
    // WINDOW that toolkits write there.
    const xcb_window_t timeWindow = windowProperty(window, m_ewmh._NET_WM_USER_TIME_WINDOW).value_or(window);
    uint32_t time = 0;
    // From here on errors concern timeWindow, so a WindowGone may name that window instead of the
    // one asked about.
    if (!propertyRead(xcb_ewmh_get_wm_user_time_reply, &m_ewmh, xcb_ewmh_get_wm_user_time(&m_ewmh, timeWindow),
                      &time, timeWindow))
        return std::nullopt;
    return time;
}

// Both lists are properties of the root. The stacking one runs from bottom to top, the other in
// the order the windows were first mapped.
std::vector<xcb_window_t> WindowReader::clientList(bool stacking)
{
    xcb_ewmh_get_windows_reply_t clients{};
    const xcb_get_property_cookie_t cookie = stacking ? xcb_ewmh_get_client_list_stacking(&m_ewmh, m_screen)
                                                      : xcb_ewmh_get_client_list(&m_ewmh, m_screen);
    // No error is asked for, so a failed read gives an empty list just as a missing property does,
    // instead of throwing.
    if (!xcb_ewmh_get_windows_reply(&m_ewmh, cookie, &clients, nullptr))
        return {};
    std::vector<xcb_window_t> windows(clients.windows, clients.windows + clients.windows_len);
    xcb_ewmh_get_windows_reply_wipe(&clients);
    return windows;
}

std::optional<xcb_window_t> WindowReader::activeWindow()
{
    xcb_window_t active = XCB_NONE;
    // A window manager may write XCB_NONE when nothing is active; that counts as no active window.
    if (!xcb_ewmh_get_active_window_reply(&m_ewmh, xcb_ewmh_get_active_window(&m_ewmh, m_screen), &active, nullptr)
        || active == XCB_NONE)
        return std::nullopt;
    return active;
}

// The result need not be a window: the server may answer None or PointerRoot. The root passed to
// replyTo() serves only the text of an error.
xcb_window_t WindowReader::inputFocus()
{
    return replyTo(xcb_get_input_focus_reply, m_connection, xcb_get_input_focus(m_connection), root())->focus;
}

void WindowReader::requestClose(xcb_window_t window)
{
    // Goes to the root as a _NET_CLOSE_WINDOW message with the source type of a pager, so closing
    // is up to the window manager. No reply is awaited, hence the explicit flush.
    xcb_ewmh_request_close_window(&m_ewmh, m_screen, window, XCB_CURRENT_TIME, XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER);
    xcb_flush(m_connection);
}

void WindowReader::sendProtocol(xcb_window_t window, xcb_atom_t protocol, uint32_t time, uint32_t detail)
{
    // Zeroed so that the data words not set below go out as 0.
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = m_ewmh.WM_PROTOCOLS;
    message.data.data32[0] = protocol;
    message.data.data32[1] = time;
    message.data.data32[2] = detail;
    // With an empty event mask the server delivers the message to the client that created the
    // window. The checked form waits for the server's verdict, so a destroyed window throws
    // WindowGone here instead of leaving an error in the event queue.
    raiseFor(xcb_request_check(m_connection, xcb_send_event_checked(m_connection, 0, window, XCB_EVENT_MASK_NO_EVENT,
                                                                    reinterpret_cast<const char *>(&message))),
             window);
}

// The server handles a connection's requests in order, so once any reply is back, everything sent
// earlier has taken effect. FrameWatcher's constructor relies on this for its event selection.
void WindowReader::sync()
{
    inputFocus();
}

// Replaces this connection's mask on the window; it does not add to it. The request is neither
// flushed nor checked: an error, such as for a vanished window, turns up later among the events.
void WindowReader::selectEvents(xcb_window_t window, uint32_t mask)
{
    xcb_change_window_attributes(m_connection, window, XCB_CW_EVENT_MASK, &mask);
}

// Blocks until something arrives, and is null when the connection broke. Errors of unchecked
// requests come this way too, with type 0, which sizewatch tests for.
WindowReader::Event WindowReader::nextEvent()
{
    return {xcb_wait_for_event(m_connection), &std::free};
}

// Does not wait: null means that nothing is pending, or that the connection broke.
WindowReader::Event WindowReader::polledEvent()
{
    return {xcb_poll_for_event(m_connection), &std::free};
}

// Gives the names of the atoms in the property's order, or an empty list when the window lacks it.
std::vector<std::string> WindowReader::atomList(xcb_get_property_cookie_t cookie, xcb_window_t window)
{
    xcb_ewmh_get_atoms_reply_t atoms{};
    if (!propertyRead(xcb_ewmh_get_atoms_reply, &m_ewmh, cookie, &atoms, window))
        return {};
    // All names are requested before the first is awaited, so the list costs about one round trip,
    // not one per atom.
    std::vector<xcb_get_atom_name_cookie_t> cookies;
    for (uint32_t i = 0; i < atoms.atoms_len; ++i)
        cookies.push_back(xcb_get_atom_name(m_connection, atoms.atoms[i]));
    // The atom ids live in this reply, so it may go only after the loop above has used them.
    xcb_ewmh_get_atoms_reply_wipe(&atoms);
    std::vector<std::string> names;
    for (const auto nameCookie : cookies) {
        const auto name = replyTo(xcb_get_atom_name_reply, m_connection, nameCookie, window);
        names.emplace_back(xcb_get_atom_name_name(name.get()), xcb_get_atom_name_name_length(name.get()));
    }
    return names;
}

xcb_atom_t WindowReader::atom(const char *name)
{
    // The 0 makes the server create an atom that does not exist yet, so the result is a usable
    // atom even if no program has named it before.
    return replyTo(xcb_intern_atom_reply, m_connection,
                   xcb_intern_atom(m_connection, 0, uint16_t(std::strlen(name)), name), root())->atom;
}

std::optional<xcb_window_t> WindowReader::windowProperty(xcb_window_t window, xcb_atom_t property)
{
    const auto reply = replyTo(xcb_get_property_reply, m_connection,
                               xcb_get_property(m_connection, 0, window, property, XCB_ATOM_WINDOW, 0, 1), window);
    // A property that is missing or not of type WINDOW comes back without a value, so its length
    // is 0.
    if (xcb_get_property_value_length(reply.get()) < int(sizeof(xcb_window_t)))
        return std::nullopt;
    return *static_cast<const xcb_window_t *>(xcb_get_property_value(reply.get()));
}
