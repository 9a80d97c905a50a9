// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessiblecard.h"

#include "mainwindow/board/readableboard.h"
#include "toolkit/controls/tshape.h"

#include <QAccessible>

AccessibleCard::AccessibleCard(TShape *cover, int card)
    : QAccessibleWidget(cover, QAccessible::Button)
    , m_card(card)
{
}

TShape *AccessibleCard::cover() const
{
    return static_cast<TShape *>(widget());
}

// Read when asked, from the window the cover stands on; while the window is
// being destroyed there is nothing to read.
CardReading AccessibleCard::reading() const
{
    const ReadableBoard *window = ReadableBoard::Of(cover()->parentWidget());
    return window ? window->board().read(m_card) : CardReading();
}

QString AccessibleCard::text(QAccessible::Text t) const
{
    switch (t) {
    case QAccessible::Name:
        return reading().number;
    case QAccessible::Description:
        return VerdictWord(reading());
    default:
        return QAccessibleWidget::text(t);
    }
}

QAccessible::State AccessibleCard::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.checkable = true;
    const bool revealed = reading().revealed;
    state.checked = revealed;
    state.pressed = revealed;
    return state;
}

QStringList AccessibleCard::actionNames() const
{
    return {pressAction()};
}

// The press goes where a mouse press in the middle of the card goes, by Qt's
// own hit test: to the cover while it lies on top, which reveals the card; to
// the number label once the card is revealed, and the label does nothing.
// Toggling is the same press: a screen reader that sees a checkable button
// may ask for either.
void AccessibleCard::doAction(const QString &actionName)
{
    if (actionName != pressAction() && actionName != toggleAction())
        return;
    QWidget *board = cover()->parentWidget();
    const QPoint middle = cover()->geometry().center();
    if (auto *shape = qobject_cast<TShape *>(board->childAt(middle)))
        shape->MouseDown(TMouseButton::mbLeft, {}, shape->mapFrom(board, middle));
}

QStringList AccessibleCard::keyBindingsForAction(const QString &) const
{
    return {};
}

QString AccessibleCard::VerdictWord(const CardReading &reading)
{
    if (!reading.revealed)
        return QString();
    return reading.divisible ? QStringLiteral("верно") : QStringLiteral("неверно");
}
