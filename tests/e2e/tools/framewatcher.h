// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "windowreader.h"

#include <xcb/damage.h>

#include <sys/types.h>

#include <map>
#include <optional>
#include <string>

// Which top-level window counts: one that carries the pid, the name, or both.
struct WindowCriteria
{
    pid_t pid = 0;            // 0: any _NET_WM_PID
    std::string name;         // empty: any name
};

// Watches every top-level window created on the screen and reports the first one
// that matches the criteria, has been mapped and then been drawn into: its first
// frame. Drawing is seen through the Damage extension, so only real rendering into
// the window counts (windows without a server-painted background, as Qt's and the
// bare benchmark windows are, show nothing before that).
class FrameWatcher
{
public:
    explicit FrameWatcher(WindowReader &reader);
    ~FrameWatcher();
    FrameWatcher(const FrameWatcher &) = delete;
    FrameWatcher &operator=(const FrameWatcher &) = delete;

    // False when the server lacks the Damage extension.
    bool isUsable() const { return m_damageEventBase >= 0; }
    int fd() const;

    // Handles every event that has arrived; the drawn window once there is one.
    std::optional<xcb_window_t> handlePending(const WindowCriteria &criteria);

    // Lists on stderr every watched window, whether it is mapped and whether it
    // matches, for finding out why no frame came.
    void describe(const WindowCriteria &criteria);

private:
    struct Tracked
    {
        xcb_damage_damage_t damage = XCB_NONE;
        bool mapped = false;
        // Mapped before it was seen: its drawing may already be past, so the
        // first drawing seen on the screen where it lies counts as its frame.
        bool late = false;
        int rootX = 0;
        int rootY = 0;
        int width = 0;
        int height = 0;
    };

    std::optional<xcb_window_t> handleEvent(const xcb_generic_event_t &event, const WindowCriteria &criteria);
    void track(xcb_window_t window);
    void forget(xcb_window_t window);
    bool matches(xcb_window_t window, const WindowCriteria &criteria);
    std::optional<xcb_window_t> handleDamage(const xcb_damage_notify_event_t &event,
                                             const WindowCriteria &criteria);
    std::optional<xcb_window_t> handleScreenDamage(const xcb_damage_notify_event_t &event,
                                                   const WindowCriteria &criteria);

    WindowReader &m_reader;
    xcb_connection_t *m_connection;
    int m_damageEventBase = -1;
    xcb_damage_damage_t m_screenDamage = XCB_NONE;
    std::map<xcb_window_t, Tracked> m_windows;
};
