// SPDX-License-Identifier: GPL-3.0-or-later
#include "tgraphiccontrol.h"

#include "windowlesslist.h"

// Puts each new graphic control into its parent's windowless list, without keyboard focus.
TGraphicControl::TGraphicControl(QWidget *parent)
    : QWidget(parent)
{
    WindowlessList::Join(this);
    setFocusPolicy(Qt::NoFocus);
}
