// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessiblegraphic.h"

#include "toolkit/controls/tlabel.h"

// Presents a widget as a graphic and takes its name from a label when it has none itself. Both
// text and relations rely on namingLabel, so the name a reader speaks and the label it is pointed
// to come from the same search.
AccessibleGraphic::AccessibleGraphic(QWidget *graphic)
    : QAccessibleWidget(graphic, QAccessible::Graphic)
{
}

// A label names a control of its own parent, so the siblings are all there is
// to search.
TLabel *AccessibleGraphic::namingLabel() const
{
    const QWidget *parent = widget()->parentWidget();
    if (!parent)
        return nullptr;
    // With several labels for one graphic, the first in child order wins.
    for (TLabel *label : parent->findChildren<TLabel *>(Qt::FindDirectChildrenOnly)) {
        if (label->focusControl() == widget())
            return label;
    }
    return nullptr;
}

QString AccessibleGraphic::text(QAccessible::Text t) const
{
    // An accessible name set on the widget takes precedence over the label's caption.
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
        if (const TLabel *label = namingLabel())
            return label->caption();
    }
    return QAccessibleWidget::text(t);
}

QList<QPair<QAccessibleInterface *, QAccessible::Relation>>
AccessibleGraphic::relations(QAccessible::Relation match) const
{
    auto related = QAccessibleWidget::relations(match);
    if (match & QAccessible::Label) {
        if (TLabel *label = namingLabel()) {
            if (QAccessibleInterface *naming = QAccessible::queryAccessibleInterface(label))
                related.append({naming, QAccessible::Label});
        }
    }
    return related;
}
