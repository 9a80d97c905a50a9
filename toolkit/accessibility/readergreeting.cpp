// SPDX-License-Identifier: GPL-3.0-or-later
#include "readergreeting.h"

#include <QAccessibleEvent>
#include <QApplication>
#include <QWidget>

// Reports the active window's activation, then the focused widget, each time accessibility turns
// on. Nothing is sent when it turns off or no window of the program is active.
void ReaderGreeting::Install()
{
    // Static, because Qt keeps a bare pointer to the observer.
    static ReaderGreeting greeting;
    QAccessible::installActivationObserver(&greeting);
}

void ReaderGreeting::accessibilityActiveChanged(bool active)
{
    QWidget *window = active ? QApplication::activeWindow() : nullptr;
    if (!window)
        return;
    QAccessible::State activated;
    activated.active = true;
    QAccessibleStateChangeEvent activation(window, activated);
    QAccessible::updateAccessibility(&activation);
    if (QWidget *focus = QApplication::focusWidget()) {
        QAccessibleEvent focusEvent(focus, QAccessible::Focus);
        QAccessible::updateAccessibility(&focusEvent);
    }
}
