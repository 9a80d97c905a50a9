// SPDX-License-Identifier: GPL-3.0-or-later
#include "framewatcher.h"

#include "netwm.h"

#include <fcntl.h>

#include <cstdio>

namespace {

// Windows come and go while they are watched; errors about vanished windows and
// their damage objects are expected and harmless.
int ignoreErrors(Display *, XErrorEvent *)
{
    return 0;
}

} // namespace

FrameWatcher::FrameWatcher(Display *display)
    : m_display(display)
{
    XSetErrorHandler(&ignoreErrors);
    // The measured program must not inherit this connection.
    fcntl(ConnectionNumber(display), F_SETFD, FD_CLOEXEC);
    int errorBase = 0;
    int major = 0;
    int minor = 0;
    if (XDamageQueryExtension(display, &m_damageEventBase, &errorBase)
        && XDamageQueryVersion(display, &major, &minor)) {
        XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
        // Drawing anywhere on the screen, window by window as it happens, for
        // windows that are seen only after they were mapped.
        m_screenDamage = XDamageCreate(display, DefaultRootWindow(display),
                                       XDamageReportRawRectangles);
        // Selected before the program starts, so its windows' creation is seen.
        XSync(display, False);
    } else {
        m_damageEventBase = -1;
    }
}

FrameWatcher::~FrameWatcher()
{
    for (const auto &[window, tracked] : m_windows)
        XDamageDestroy(m_display, tracked.damage);
    if (m_screenDamage != None)
        XDamageDestroy(m_display, m_screenDamage);
    XSelectInput(m_display, DefaultRootWindow(m_display), NoEventMask);
    XSync(m_display, False);
}

int FrameWatcher::fd() const
{
    return ConnectionNumber(m_display);
}

std::optional<Window> FrameWatcher::handlePending(const WindowCriteria &criteria)
{
    while (XPending(m_display) > 0) {
        XEvent event;
        XNextEvent(m_display, &event);
        if (event.type == m_damageEventBase + XDamageNotify) {
            const auto &damage = reinterpret_cast<const XDamageNotifyEvent &>(event);
            const auto window = damage.damage == m_screenDamage ? handleScreenDamage(damage, criteria)
                                                                : handleDamage(damage, criteria);
            if (window)
                return window;
            continue;
        }
        switch (event.type) {
        case CreateNotify:
            if (event.xcreatewindow.parent == DefaultRootWindow(m_display)
                && !event.xcreatewindow.override_redirect)
                track(event.xcreatewindow.window);
            break;
        case MapNotify:
            if (auto it = m_windows.find(event.xmap.window); it != m_windows.end())
                it->second.mapped = true;
            break;
        case UnmapNotify:
            if (auto it = m_windows.find(event.xunmap.window); it != m_windows.end())
                it->second.mapped = false;
            break;
        case DestroyNotify:
            forget(event.xdestroywindow.window);
            break;
        default:
            break;
        }
    }
    return std::nullopt;
}

void FrameWatcher::track(Window window)
{
    if (m_windows.count(window) != 0)
        return;
    // Under the grab the window cannot be mapped or drawn between the three steps,
    // so no map and no drawing slips past unseen.
    XGrabServer(m_display);
    XSelectInput(m_display, window, StructureNotifyMask);
    Tracked tracked;
    tracked.damage = XDamageCreate(m_display, window, XDamageReportNonEmpty);
    XWindowAttributes attributes;
    const bool exists = XGetWindowAttributes(m_display, window, &attributes) != 0;
    XUngrabServer(m_display);
    XFlush(m_display);
    if (!exists) {
        XDamageDestroy(m_display, tracked.damage);
        return;
    }
    if (attributes.map_state != IsUnmapped) {
        // The window manager mapped it while this watch was busy elsewhere. The
        // screen's damage events after its creation are still queued behind
        // this one, its first drawing among them.
        std::fprintf(stderr, "first-frame: window 0x%lx was already mapped when seen\n",
                     window);
        tracked.mapped = true;
        tracked.late = true;
        Window child = None;
        XTranslateCoordinates(m_display, window, DefaultRootWindow(m_display), 0, 0,
                              &tracked.rootX, &tracked.rootY, &child);
        tracked.width = attributes.width;
        tracked.height = attributes.height;
    }
    m_windows[window] = tracked;
}

void FrameWatcher::forget(Window window)
{
    auto it = m_windows.find(window);
    if (it == m_windows.end())
        return;
    XDamageDestroy(m_display, it->second.damage);
    m_windows.erase(it);
}

bool FrameWatcher::matches(Window window, const WindowCriteria &criteria)
{
    if (criteria.pid != 0) {
        const auto pid = netwm::windowPid(m_display, window);
        if (!pid || *pid != criteria.pid)
            return false;
    }
    if (!criteria.name.empty()) {
        const auto name = netwm::windowName(m_display, window);
        if (!name || *name != criteria.name)
            return false;
    }
    return true;
}

std::optional<Window> FrameWatcher::handleDamage(const XDamageNotifyEvent &event,
                                                 const WindowCriteria &criteria)
{
    auto it = m_windows.find(event.drawable);
    if (it == m_windows.end())
        return std::nullopt;
    const bool drawn = it->second.mapped && event.area.width > 0 && event.area.height > 0;
    if (drawn && matches(event.drawable, criteria))
        return event.drawable;
    // Empties the damage so that the next drawing reports again.
    XDamageSubtract(m_display, it->second.damage, None, None);
    XFlush(m_display);
    return std::nullopt;
}

std::optional<Window> FrameWatcher::handleScreenDamage(const XDamageNotifyEvent &event,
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
        std::fprintf(stderr, "first-frame: watched 0x%lx: %s%s, %s\n", window,
                     tracked.mapped ? "mapped" : "unmapped", tracked.late ? " late" : "",
                     matches(window, criteria) ? "matching" : "not matching");
    }
}
