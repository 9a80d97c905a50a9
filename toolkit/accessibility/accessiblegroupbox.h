// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "accessiblereadingorder.h"

class TGroupBox;

// A group box reads as a group named by its caption, holding its controls in
// reading order: row by row, left to right. Their order among the group's
// children is their stacking, which says nothing about where they stand.
class AccessibleGroupBox : public AccessibleReadingOrder {
public:
    explicit AccessibleGroupBox(TGroupBox *groupBox);

    QString text(QAccessible::Text t) const override;

protected:
    QList<QWidget *> readingOrder() const override;
};
