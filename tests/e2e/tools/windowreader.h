// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// What the window manager conventions (EWMH, ICCCM) and the core protocol say of
// windows, read as Qt's own X11 code reads it: through xcb, xcb-ewmh and
// xcb-icccm. An absent property reads as empty; a window that no longer
// exists throws WindowGone. The tools that also watch events or make requests
// use its connection.
class WindowReader
{
public:
    struct Box
    {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        int border = 0;
    };
    struct Extents
    {
        uint32_t left = 0;
        uint32_t right = 0;
        uint32_t top = 0;
        uint32_t bottom = 0;
    };
    struct Size
    {
        int width = 0;
        int height = 0;
    };
    struct SizeHints
    {
        std::optional<Size> minimum;
        std::optional<Size> maximum;
    };

    // A reply or an event, which xcb hands over to be freed.
    template<typename Reply>
    using Owned = std::unique_ptr<Reply, decltype(&std::free)>;
    using Event = Owned<xcb_generic_event_t>;

    class WindowGone : public std::runtime_error
    {
    public:
        explicit WindowGone(xcb_window_t window);
    };

    // Throws std::runtime_error when the display cannot be opened.
    WindowReader();
    ~WindowReader();
    WindowReader(const WindowReader &) = delete;
    WindowReader &operator=(const WindowReader &) = delete;

    xcb_connection_t *connection() const { return m_connection; }
    xcb_ewmh_connection_t *ewmh() { return &m_ewmh; }
    int screenNumber() const { return m_screen; }
    xcb_window_t root() const;
    xcb_atom_t atom(const char *name);
    // A window id as the tools write it: 0x-hexadecimal.
    static std::string idText(xcb_window_t window);
    // A window id as the tools take it: decimal or 0x-hexadecimal, not 0.
    static std::optional<xcb_window_t> parseId(const std::string &text);

    // The window's outer top-left corner on the screen (border included, as
    // xwininfo gives it) and its inner size.
    Box geometry(xcb_window_t window);
    Box shapeExtents(xcb_window_t window);
    // The window itself, then each ancestor below the root.
    std::vector<xcb_window_t> ancestors(xcb_window_t window);
    // Every window below WINDOW, depth first, each before its children.
    std::vector<xcb_window_t> descendants(xcb_window_t window);
    bool viewable(xcb_window_t window);
    // "IsUnMapped", "IsUnviewable" or "IsViewable", as xwininfo names them.
    std::string mapState(xcb_window_t window);
    // ICCCM's WM_STATE: "Withdrawn", "Normal", "Iconic", empty where unset.
    std::string wmState(xcb_window_t window);

    Extents frameExtents(xcb_window_t window);
    SizeHints sizeHints(xcb_window_t window);
    std::vector<std::string> states(xcb_window_t window);
    std::vector<std::string> windowTypes(xcb_window_t window);
    std::optional<xcb_window_t> transientFor(xcb_window_t window);
    std::optional<uint32_t> pid(xcb_window_t window);
    // _NET_WM_NAME (UTF-8) and ICCCM's WM_NAME.
    std::optional<std::string> netName(xcb_window_t window);
    std::optional<std::string> wmName(xcb_window_t window);
    // The name a window is known by: its _NET_WM_NAME, or its WM_NAME where it has none.
    std::optional<std::string> name(xcb_window_t window);
    std::optional<std::string> wmClass(xcb_window_t window);
    int iconCount(xcb_window_t window);
    // _NET_WM_USER_TIME, read where _NET_WM_USER_TIME_WINDOW points when it is set.
    std::optional<uint32_t> userTime(xcb_window_t window);

    std::vector<xcb_window_t> clientList(bool stacking);
    std::optional<xcb_window_t> activeWindow();
    xcb_window_t inputFocus();

    // Asks the window manager to close the window, as a taskbar or pager does.
    void requestClose(xcb_window_t window);
    // Sends the window a WM_PROTOCOLS message (WM_DELETE_WINDOW, _NET_WM_PING)
    // as the window manager does, to the client that made the window.
    void sendProtocol(xcb_window_t window, xcb_atom_t protocol, uint32_t time, uint32_t detail = 0);
    // Waits until the server has handled every request sent so far.
    void sync();

    void selectEvents(xcb_window_t window, uint32_t mask);
    // The next event, waiting for it; or (polled) the next already come, if any.
    // An X error comes as an event of type 0.
    Event nextEvent();
    Event polledEvent();
    // Its type, without the flag of one another client sent.
    static uint8_t typeOf(const xcb_generic_event_t &event) { return event.response_type & 0x7f; }

private:
    std::vector<std::string> atomList(xcb_get_property_cookie_t cookie, xcb_window_t window);
    std::optional<xcb_window_t> windowProperty(xcb_window_t window, xcb_atom_t property);

    xcb_connection_t *m_connection = nullptr;
    xcb_ewmh_connection_t m_ewmh{};
    int m_screen = 0;
};
