// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessible>

// Qt's bridge to the screen reader connects to the accessibility bus while the
// program starts, and what happens before it is connected reaches no one: a
// window that became active meanwhile would stay unknown to the screen reader,
// which speaks a window when it becomes active and then its focus. Once the
// bridge is connected, the active window and its focus are told again.
class ReaderGreeting : public QAccessible::ActivationObserver {
public:
    static void Install();

    void accessibilityActiveChanged(bool active) override;
};
