// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFlags>

#include <functional>

class QObject;

enum class TMouseButton { mbLeft, mbRight, mbMiddle };

enum class TShiftFlag {
    ssShift = 0x01,
    ssAlt = 0x02,
    ssCtrl = 0x04,
    ssLeft = 0x08,
    ssRight = 0x10,
    ssMiddle = 0x20,
    ssDouble = 0x40,
};
Q_DECLARE_FLAGS(TShiftState, TShiftFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(TShiftState)

using TNotifyEvent = std::function<void(QObject *sender)>;
using TMouseEvent =
    std::function<void(QObject *sender, TMouseButton button, TShiftState shift, int x, int y)>;
