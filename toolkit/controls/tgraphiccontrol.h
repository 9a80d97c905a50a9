// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "windowlesslist.h"

#include <QWidget>

// Base of the controls that draw on their parent's surface and take their
// place in its windowless list.
class TGraphicControl : public QWidget, public WindowlessControl {
    Q_OBJECT
public:
    explicit TGraphicControl(QWidget *parent);
};
