// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "events.h"

#include <QPushButton>

// A push button with a window of its own. It takes the keyboard focus, and
// while it holds it, it is the default button: drawn with the heavier frame,
// pressed by Enter on every key press and repeat, and by Space on release.
class TButton : public QPushButton {
    Q_OBJECT
public:
    explicit TButton(QWidget *parent);

    // Does what a press does: runs OnClick once before returning.
    void Click();

    TNotifyEvent OnClick;
};
