// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessiblegroupbox.h"

#include "toolkit/controls/tgroupbox.h"

#include <algorithm>

// Presents a group box as a grouping, named by its caption unless an accessible name is set, and
// gives its direct child controls in the order they are read.
AccessibleGroupBox::AccessibleGroupBox(TGroupBox *groupBox)
    : AccessibleReadingOrder(groupBox, QAccessible::Grouping)
{
}

QString AccessibleGroupBox::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
        return static_cast<const TGroupBox *>(widget())->caption();
    return QAccessibleWidget::text(t);
}

QList<QWidget *> AccessibleGroupBox::readingOrder() const
{
    QList<QWidget *> controls;
    for (QWidget *control : widget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (!control->isWindow())
            controls.append(control);
    }
    // Rows first, then left to right: x 50, y 10 comes before x 10, y 20. Controls at the same
    // position keep their child order.
    std::stable_sort(controls.begin(), controls.end(), [](const QWidget *a, const QWidget *b) {
        return std::pair(a->y(), a->x()) < std::pair(b->y(), b->x());
    });
    return controls;
}
