// SPDX-License-Identifier: GPL-3.0-or-later
#include "framewatcher.h"

#include <fcntl.h>

#include <cstdio>
#include <cstdlib>

namespace {

bool damageIsThere(xcb_connection_t *connection)
{
    const xcb_query_extension_reply_t *extension = xcb_get_extension_data(connection, &xcb_damage_id);
    if (extension == nullptr || !extension->present)
        return false;
    const WindowReader::Owned<xcb_damage_query_version_reply_t> version(
        xcb_damage_query_version_reply(connection, xcb_damage_query_version(connection, 1, 1), nullptr),
        &std::free);
    return version != nullptr;
}

} // namespace

FrameWatcher::FrameWatcher(WindowReader &reader)
    : m_reader(reader)
    , m_connection(reader.connection())
{
    // The measured program must not inherit this connection.
    fcntl(xcb_get_file_descriptor(m_connection), F_SETFD, FD_CLOEXEC);
    if (!damageIsThere(m_connection))
        return;
    m_damageEventBase = xcb_get_extension_data(m_connection, &xcb_damage_id)->first_event;
    m_reader.selectEvents(m_reader.root(), XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY);
    // Drawing anywhere on the screen, window by window as it happens, for
    // windows that are seen only after they were mapped.
    m_screenDamage = xcb_generate_id(m_connection);
    xcb_damage_create(m_connection, m_screenDamage, m_reader.root(), XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
    // Selected before the program starts, so its windows' creation is seen.
    m_reader.sync();
}

FrameWatcher::~FrameWatcher()
{
    for (const auto &[window, tracked] : m_windows)
        xcb_damage_destroy(m_connection, tracked.damage);
    if (m_screenDamage != XCB_NONE)
        xcb_damage_destroy(m_connection, m_screenDamage);
    m_reader.selectEvents(m_reader.root(), XCB_EVENT_MASK_NO_EVENT);
    xcb_flush(m_connection);
}

int FrameWatcher::fd() const
{
    return xcb_get_file_descriptor(m_connection);
}

std::optional<xcb_window_t> FrameWatcher::handlePending(const WindowCriteria &criteria)
{
    while (const WindowReader::Event event = m_reader.polledEvent()) {
        if (auto window = handleEvent(*event, criteria))
            return window;
    }
    return std::nullopt;
}

// Windows come and go while they are watched; errors about vanished windows and
// their damage objects are expected and harmless, and pass unheeded.
std::optional<xcb_window_t> FrameWatcher::handleEvent(const xcb_generic_event_t &event,
                                                      const WindowCriteria &criteria)
{
    const uint8_t type = WindowReader::typeOf(event);
    if (type == m_damageEventBase + XCB_DAMAGE_NOTIFY) {
        const auto &damage = reinterpret_cast<const xcb_damage_notify_event_t &>(event);
        return damage.damage == m_screenDamage ? handleScreenDamage(damage, criteria) : handleDamage(damage, criteria);
    }
    if (type == XCB_CREATE_NOTIFY) {
        const auto &created = reinterpret_cast<const xcb_create_notify_event_t &>(event);
        if (created.parent == m_reader.root() && !created.override_redirect)
            track(created.window);
    } else if (type == XCB_MAP_NOTIFY || type == XCB_UNMAP_NOTIFY) {
        // The two events have the window at the same place.
        const xcb_window_t window = reinterpret_cast<const xcb_map_notify_event_t &>(event).window;
        if (auto it = m_windows.find(window); it != m_windows.end())
            it->second.mapped = type == XCB_MAP_NOTIFY;
    } else if (type == XCB_DESTROY_NOTIFY) {
        forget(reinterpret_cast<const xcb_destroy_notify_event_t &>(event).window);
    }
    return std::nullopt;
}

void FrameWatcher::track(xcb_window_t window)
{
    if (m_windows.count(window) != 0)
        return;
    // Under the grab the window cannot be mapped or drawn between the three steps,
    // so no map and no drawing slips past unseen.
    xcb_grab_server(m_connection);
    m_reader.selectEvents(window, XCB_EVENT_MASK_STRUCTURE_NOTIFY);
    Tracked tracked;
    tracked.damage = xcb_generate_id(m_connection);
    xcb_damage_create(m_connection, tracked.damage, window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
    const WindowReader::Owned<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(m_connection, xcb_get_window_attributes(m_connection, window), nullptr),
        &std::free);
    xcb_ungrab_server(m_connection);
    xcb_flush(m_connection);
    if (!attributes) {
        xcb_damage_destroy(m_connection, tracked.damage);
        return;
    }
    if (attributes->map_state != XCB_MAP_STATE_UNMAPPED) {
        // The window manager mapped it while this watch was busy elsewhere. The
        // screen's damage events after its creation are still queued behind
        // this one, its first drawing among them.
        std::fprintf(stderr, "first-frame: window %s was already mapped when seen\n",
                     WindowReader::idText(window).c_str());
        tracked.mapped = true;
        tracked.late = true;
        try {
            const WindowReader::Box box = m_reader.geometry(window);
            tracked.rootX = box.x + box.border;
            tracked.rootY = box.y + box.border;
            tracked.width = box.width;
            tracked.height = box.height;
        } catch (const WindowReader::WindowGone &) {
            // Gone already: its destruction is queued behind this event.
        }
    }
    m_windows[window] = tracked;
}

void FrameWatcher::forget(xcb_window_t window)
{
    auto it = m_windows.find(window);
    if (it == m_windows.end())
        return;
    xcb_damage_destroy(m_connection, it->second.damage);
    m_windows.erase(it);
}

bool FrameWatcher::matches(xcb_window_t window, const WindowCriteria &criteria)
{
    try {
        return (criteria.pid == 0 || m_reader.pid(window) == uint32_t(criteria.pid))
            && (criteria.name.empty() || m_reader.name(window) == criteria.name);
    } catch (const WindowReader::WindowGone &) {
        return false;
    }
}

std::optional<xcb_window_t> FrameWatcher::handleDamage(const xcb_damage_notify_event_t &event,
                                                       const WindowCriteria &criteria)
{
    auto it = m_windows.find(event.drawable);
    if (it == m_windows.end())
        return std::nullopt;
    const bool drawn = it->second.mapped && event.area.width > 0 && event.area.height > 0;
    if (drawn && matches(event.drawable, criteria))
        return event.drawable;
    // Empties the damage so that the next drawing reports again.
    xcb_damage_subtract(m_connection, it->second.damage, XCB_NONE, XCB_NONE);
    xcb_flush(m_connection);
    return std::nullopt;
}

std::optional<xcb_window_t> FrameWatcher::handleScreenDamage(const xcb_damage_notify_event_t &event,
                                                             const WindowCriteria &criteria)
{
    if (event.area.width == 0 || event.area.height == 0)
        return std::nullopt;
    for (const auto &[window, tracked] : m_windows) {
        if (!tracked.late || !tracked.mapped)
            continue;
        const bool overlaps = event.area.x < tracked.rootX + tracked.width
            && tracked.rootX < event.area.x + event.area.width
            && event.area.y < tracked.rootY + tracked.height
            && tracked.rootY < event.area.y + event.area.height;
        if (overlaps && matches(window, criteria))
            return window;
    }
    return std::nullopt;
}

void FrameWatcher::describe(const WindowCriteria &criteria)
{
    for (const auto &[window, tracked] : m_windows) {
        std::fprintf(stderr, "first-frame: watched %s: %s%s, %s\n", WindowReader::idText(window).c_str(),
                     tracked.mapped ? "mapped" : "unmapped", tracked.late ? " late" : "",
                     matches(window, criteria) ? "matching" : "not matching");
    }
}
