// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessibleWidget>

class TGroupBox;

// A group box reads as a group named by its caption, holding its controls in
// reading order: row by row, left to right. Their order among the group's
// children is their stacking, which says nothing about where they stand.
class AccessibleGroupBox : public QAccessibleWidget {
public:
    explicit AccessibleGroupBox(TGroupBox *groupBox);

    QString text(QAccessible::Text t) const override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;

private:
    QList<QWidget *> controls() const;
};
