// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "events.h"
#include "windowlesslist.h"

#include <QPushButton>

// A button drawn on its parent's surface that never takes the keyboard focus:
// pressing it leaves the focus where it was.
class TSpeedButton : public QPushButton, public WindowlessControl {
    Q_OBJECT
public:
    explicit TSpeedButton(QWidget *parent);

    TNotifyEvent OnClick;
};
