// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/accessibility/accessiblereadingorder.h"

// The drill's window in the reading order it gives (see ReadableBoard): the
// task text and the owl, the cards row by row, the legend, then the group with
// the buttons. Among the window's children the controls stand in their
// stacking order, which a press on a card changes, and each card is two of
// them.
class AccessibleForm1 : public AccessibleReadingOrder {
public:
    explicit AccessibleForm1(QWidget *window);

protected:
    QList<QWidget *> readingOrder() const override;
};
