// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessiblegroupbox.h"

#include "tgroupbox.h"

#include <algorithm>

// Presents a group box as a grouping whose children are its direct child widgets sorted by
// position. The child queries all go through controls(), which rebuilds the list each time, so
// moved, added or removed controls need no notice.
AccessibleGroupBox::AccessibleGroupBox(TGroupBox *groupBox)
    : QAccessibleWidget(groupBox, QAccessible::Grouping)
{
}

QString AccessibleGroupBox::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
        return static_cast<const TGroupBox *>(widget())->caption();
    return QAccessibleWidget::text(t);
}

QList<QWidget *> AccessibleGroupBox::controls() const
{
    QList<QWidget *> controls;
    // A dialog or popup parented to the box is a window of its own, not part of its contents.
    for (QWidget *control : widget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (!control->isWindow())
            controls.append(control);
    }
    // Compares y first, then x: controls at (80,10), (10,40) and (10,10) come out as (10,10),
    // (80,10), (10,40). Being stable, the sort leaves controls at the same place in child order.
    std::stable_sort(controls.begin(), controls.end(), [](const QWidget *a, const QWidget *b) {
        return std::pair(a->y(), a->x()) < std::pair(b->y(), b->x());
    });
    return controls;
}

int AccessibleGroupBox::childCount() const
{
    return int(controls().size());
}

QAccessibleInterface *AccessibleGroupBox::child(int index) const
{
    const QList<QWidget *> all = controls();
    if (index < 0 || index >= all.size())
        return nullptr;
    return QAccessible::queryAccessibleInterface(all.at(index));
}

int AccessibleGroupBox::indexOfChild(const QAccessibleInterface *child) const
{
    if (!child)
        return -1;
    return int(controls().indexOf(child->object()));
}
