// SPDX-License-Identifier: GPL-3.0-or-later
#include "tbutton.h"

#include "handlerguard.h"

TButton::TButton(QWidget *parent)
    : QPushButton(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    // Qt makes an auto-default button the default one while it has the
    // focus, in a dialog or not.
    setAutoDefault(true);
    connect(this, &QPushButton::clicked, this, [this] { CallHandler(OnClick, this); });
}

void TButton::Click()
{
    click();
}
