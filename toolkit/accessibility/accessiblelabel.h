// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessibleWidget>

class TLabel;

// A label reads as static text: its caption. A label given a focus control is
// that control's label, so a screen reader ties the two together.
class AccessibleLabel : public QAccessibleWidget {
public:
    explicit AccessibleLabel(TLabel *label);

    QString text(QAccessible::Text t) const override;
    QList<QPair<QAccessibleInterface *, QAccessible::Relation>>
    relations(QAccessible::Relation match = QAccessible::AllRelations) const override;

private:
    TLabel *label() const;
};
