// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessibleWidget>

struct CardReading;
class TShape;

// One card to a screen reader: a button named by its number, whose press does
// what a mouse press on the card does. The cover stands for the card; its
// number label, in the same box, is not an object of its own. A revealed card
// is checked (and pressed) and described by its verdict.
class AccessibleCard : public QAccessibleWidget {
public:
    AccessibleCard(TShape *cover, int card);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;

    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
    QStringList keyBindingsForAction(const QString &actionName) const override;

    // The word a revealed card's recorded verdict is read as; none for a
    // covered card.
    static QString VerdictWord(const CardReading &reading);

private:
    TShape *cover() const;
    CardReading reading() const;

    int m_card;
};
