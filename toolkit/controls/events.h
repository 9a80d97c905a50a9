// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFlags>

#include <functional>

class QObject;

enum class TMouseButton { mbLeft, mbRight, mbMiddle };

// What a mouse handler is told besides the button: whether the press is the
// second of a double-click. The window's handlers read nothing of it, nor of
// the keys held, so nothing else is kept.
enum class TShiftFlag {
    ssDouble = 0x40,
};
Q_DECLARE_FLAGS(TShiftState, TShiftFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(TShiftState)

using TNotifyEvent = std::function<void(QObject *sender)>;
using TMouseEvent =
    std::function<void(QObject *sender, TMouseButton button, TShiftState shift, int x, int y)>;
