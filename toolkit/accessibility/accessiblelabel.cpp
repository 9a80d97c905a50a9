// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessiblelabel.h"

#include "toolkit/controls/tlabel.h"

// Presents a TLabel to assistive technology, reading caption and focus control from the widget at
// each query, so later changes need no update here.
AccessibleLabel::AccessibleLabel(TLabel *label)
    : QAccessibleWidget(label, QAccessible::StaticText)
{
}

TLabel *AccessibleLabel::label() const
{
    return static_cast<TLabel *>(widget());
}

QString AccessibleLabel::text(QAccessible::Text t) const
{
    // An accessible name set on the widget wins over the caption.
    if (t == QAccessible::Name && label()->accessibleName().isEmpty())
        return label()->caption();
    return QAccessibleWidget::text(t);
}

QList<QPair<QAccessibleInterface *, QAccessible::Relation>>
AccessibleLabel::relations(QAccessible::Relation match) const
{
    auto related = QAccessibleWidget::relations(match);
    if (match & QAccessible::Labelled) {
        // Labelled describes the returned object: the control is labelled by this one.
        if (QWidget *control = label()->focusControl()) {
            if (QAccessibleInterface *named = QAccessible::queryAccessibleInterface(control))
                related.append({named, QAccessible::Labelled});
        }
    }
    return related;
}
