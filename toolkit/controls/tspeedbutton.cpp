// SPDX-License-Identifier: GPL-3.0-or-later
#include "tspeedbutton.h"

#include "handlerguard.h"
#include "windowlesslist.h"

// Joins the parent's windowless list and passes clicks through CallHandler to whatever OnClick
// holds at that moment.
TSpeedButton::TSpeedButton(QWidget *parent)
    : QPushButton(parent)
{
    WindowlessList::Join(this);
    setFocusPolicy(Qt::NoFocus);
    setAutoDefault(false);
    setAttribute(Qt::WA_Hover);
    connect(this, &QPushButton::clicked, this, [this] { CallHandler(OnClick, this); });
}
