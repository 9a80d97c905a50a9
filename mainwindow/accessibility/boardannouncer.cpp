// SPDX-License-Identifier: GPL-3.0-or-later
#include "boardannouncer.h"

#include "accessiblecard.h"
#include "mainwindow/board/board.h"
#include "toolkit/accessibility/accessibleannouncement.h"
#include "toolkit/controls/tshape.h"

#include <QAccessible>
#include <QStringList>
#include <QWidget>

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

BoardAnnouncer::BoardAnnouncer(QWidget *window, const Board &board)
    : m_window(window)
    , m_board(board)
{
}

void BoardAnnouncer::cardRevealed(int card)
{
    if (!QAccessible::isActive())
        return;
    NotifyVerdictChanged(m_board.card(card).cover);
    const CardReading reading = m_board.read(card);
    AccessibleAnnouncement::Announce(m_window, reading.number + QStringLiteral(", ")
                                                   + AccessibleCard::VerdictWord(reading));
}

void BoardAnnouncer::cardsDealt(const DealChanges &changes)
{
    // Before the window is first shown the screen reader may not have
    // reached the program yet; that deal's message waits for it.
    if (!QAccessible::isActive() && m_window->isVisible())
        return;
    QStringList numbers;
    for (int card = 1; card <= drill::CardCount; ++card) {
        TShape *cover = m_board.card(card).cover;
        if (QAccessible::isActive() && changes.numberChanged[card - 1]) {
            QAccessibleEvent nameChange(cover, QAccessible::NameChanged);
            QAccessible::updateAccessibility(&nameChange);
        }
        if (QAccessible::isActive() && changes.wasRevealed[card - 1])
            NotifyVerdictChanged(cover);
        numbers.append(m_board.read(card).number);
    }
    // "Dealt: 15 numbers", then the numbers.
    QString message = QStringLiteral("Разложено %1 чисел: ").arg(drill::CardCount) + numbers.join(QStringLiteral(", "));
    if (!changes.preface.isEmpty())
        message = changes.preface + QStringLiteral(". ") + message;
    AccessibleAnnouncement::Announce(m_window, message);
}
