// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessiblecard.h"

#include "tform1.h"
#include "drill/verdict.h"
#include "toolkit/accessibility/accessibleannouncement.h"
#include "toolkit/controls/tlabel.h"
#include "toolkit/controls/tshape.h"

#include <QAccessible>

AccessibleCard::AccessibleCard(TShape *cover, int number)
    : QAccessibleWidget(cover, QAccessible::Button)
    , m_number(number)
{
}

TShape *AccessibleCard::cover() const
{
    return static_cast<TShape *>(widget());
}

// The number label is bound once the whole window has been read.
QString AccessibleCard::number() const
{
    const auto *form = qobject_cast<const TForm1 *>(cover()->parentWidget());
    const TLabel *label = form ? form->Label(m_number) : nullptr;
    return label ? label->caption() : QString();
}

bool AccessibleCard::IsRevealed(const TShape *cover)
{
    return cover->brush().style() == TBrushStyle::bsSolid;
}

QString AccessibleCard::text(QAccessible::Text t) const
{
    switch (t) {
    case QAccessible::Name:
        return number();
    case QAccessible::Description:
        if (!IsRevealed(cover()))
            return QString();
        return cover()->brush().color() == drill::DivisibleColor ? QStringLiteral("верно")
                                                                 : QStringLiteral("неверно");
    default:
        return QAccessibleWidget::text(t);
    }
}

QAccessible::State AccessibleCard::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.checkable = true;
    state.checked = IsRevealed(cover());
    state.pressed = IsRevealed(cover());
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
        shape->MouseDown(TMouseButton::mbLeft, TShiftFlag::ssLeft, shape->mapFrom(board, middle));
}

QStringList AccessibleCard::keyBindingsForAction(const QString &) const
{
    return {};
}

namespace {

// Revealing and covering a card change the same two things: it is checked
// (and pressed) or not, and it carries its verdict or nothing.
void NotifyVerdictChanged(TShape *cover)
{
    QAccessible::State changed;
    changed.checked = true;
    changed.pressed = true;
    QAccessibleStateChangeEvent stateChange(cover, changed);
    QAccessible::updateAccessibility(&stateChange);
    QAccessibleEvent descriptionChange(cover, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&descriptionChange);
}

} // namespace

void AccessibleCard::NotifyRevealed(TShape *cover)
{
    if (!QAccessible::isActive())
        return;
    NotifyVerdictChanged(cover);
    const QAccessibleInterface *card = QAccessible::queryAccessibleInterface(cover);
    AccessibleAnnouncement::Announce(cover->window(), card->text(QAccessible::Name) + QStringLiteral(", ")
                                                          + card->text(QAccessible::Description));
}

void AccessibleCard::NotifyDealt(TShape *cover, bool wasRevealed, bool numberChanged)
{
    if (!QAccessible::isActive())
        return;
    if (numberChanged) {
        QAccessibleEvent nameChange(cover, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&nameChange);
    }
    if (wasRevealed)
        NotifyVerdictChanged(cover);
}
