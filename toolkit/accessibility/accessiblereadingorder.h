// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessibleWidget>
#include <QList>
#include <QWidget>

// A widget whose children a screen reader reads in an order of the widget's
// own, not in Qt's order of children (which is their stacking).
class AccessibleReadingOrder : public QAccessibleWidget {
public:
    using QAccessibleWidget::QAccessibleWidget;

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;

protected:
    virtual QList<QWidget *> readingOrder() const = 0;
};
