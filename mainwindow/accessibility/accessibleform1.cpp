// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessibleform1.h"

#include "mainwindow/board/readableboard.h"

// Hands the base class the widget order the window itself gives, or an empty list when
// ReadableBoard::Of finds none.
AccessibleForm1::AccessibleForm1(QWidget *window)
    : AccessibleReadingOrder(window, QAccessible::Window)
{
}

QList<QWidget *> AccessibleForm1::readingOrder() const
{
    const ReadableBoard *window = ReadableBoard::Of(widget());
    return window ? window->readingOrder() : QList<QWidget *>();
}
