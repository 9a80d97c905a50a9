// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessibleWidget>

class TLabel;

// A shape or a picture reads as a graphic. It is named by its accessible name
// or, without one, by the label whose focus control it is.
class AccessibleGraphic : public QAccessibleWidget {
public:
    explicit AccessibleGraphic(QWidget *graphic);

    QString text(QAccessible::Text t) const override;
    QList<QPair<QAccessibleInterface *, QAccessible::Relation>>
    relations(QAccessible::Relation match = QAccessible::AllRelations) const override;

private:
    TLabel *namingLabel() const;
};
