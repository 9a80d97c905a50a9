// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessiblereadingorder.h"

// Answers the child queries from a readingOrder() list built anew for each call, so count, child
// and index agree while the widgets stay put; a child not listed gives -1.
int AccessibleReadingOrder::childCount() const
{
    return int(readingOrder().size());
}

QAccessibleInterface *AccessibleReadingOrder::child(int index) const
{
    const QList<QWidget *> order = readingOrder();
    if (index < 0 || index >= order.size())
        return nullptr;
    return QAccessible::queryAccessibleInterface(order.at(index));
}

int AccessibleReadingOrder::indexOfChild(const QAccessibleInterface *child) const
{
    if (!child)
        return -1;
    return int(readingOrder().indexOf(child->object()));
}
