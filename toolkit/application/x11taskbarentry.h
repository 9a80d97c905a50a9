// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "taskbarentry.h"

#include <QPointer>

#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>

#include <memory>

class QObject;
class X11FrameWatch;

// The taskbar entry on an X server. Window managers know nothing of an
// application window; they are told through the window-manager conventions
// (EWMH, ICCCM) what the entry's window and the main window are to each
// other, and each workaround for a window manager that reads them its own way
// says here which one needs it.
class X11TaskbarEntry : public TaskbarEntry {
public:
    // Null where Qt does not speak to an X server (another platform, chosen
    // by the user, or the offscreen one).
    static std::unique_ptr<X11TaskbarEntry> ForConnection();

    explicit X11TaskbarEntry(xcb_connection_t *connection);
    ~X11TaskbarEntry() override;

    bool makeInvisible(QWidget *entryWindow) override;
    void mainWindowSet(QWidget *mainWindow, QWidget *entryWindow) override;
    bool showsAfterFirstFrame() const override;
    void mainWindowShowing(QWidget *mainWindow) override;
    bool startsMinimised(const QWidget *mainWindow) const override;
    void entryShowing(QWidget *mainWindow) override;
    void follow(QWidget *mainWindow, bool entryMinimised) override;

    // The atoms of the conventions, interned once for every request.
    struct Atoms {
        xcb_ewmh_connection_t ewmh{};
        xcb_atom_t wmState = XCB_ATOM_NONE;
        xcb_atom_t wmChangeState = XCB_ATOM_NONE;
        xcb_atom_t kdeWmChangeState = XCB_ATOM_NONE;
    };

private:
    void keepOffTaskbar(QWidget *mainWindow);
    void keepShownBesideOtherPrograms(QWidget *mainWindow);

    xcb_connection_t *m_connection;
    Atoms m_atoms;
    QPointer<QWidget> m_entryWindow;
    QPointer<QObject> m_clickWatch;
    QPointer<QObject> m_ownerRenewal;
    QPointer<X11FrameWatch> m_frameWatch;
};
