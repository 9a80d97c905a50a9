// SPDX-License-Identifier: GPL-3.0-or-later
#include "board.h"

#include "toolkit/controls/tlabel.h"
#include "toolkit/controls/tshape.h"
#include "toolkit/controls/windowlesslist.h"

// Keeps the verdict each press decided and reads the rest of a card's state back from its
// controls. A deal is bracketed by noteBeforeDeal and recordDeal, and the listener hears the
// difference; a press goes through recordReveal.
int Board::cardOfCover(const QObject *object) const
{
    for (int card = 1; card <= drill::CardCount; ++card) {
        // Covers start out null, so without the check a null object would match card 1 of a
        // default board.
        if (object && m_cards[card - 1].cover == object)
            return card;
    }
    return 0;
}

CardReading Board::read(int card) const
{
    const Card &controls = this->card(card);
    const QList<QWidget *> list = WindowlessList::Of(controls.cover->parentWidget());
    CardReading reading;
    reading.number = controls.number->caption();
    reading.revealed = list.indexOf(controls.cover) < list.indexOf(controls.number);
    reading.divisible = reading.revealed && m_divisible[card - 1];
    return reading;
}

void Board::recordReveal(int card, bool divisible)
{
    // Stored before the listener is called, because the listener reads the verdict back through
    // read().
    m_divisible.at(card - 1) = divisible;
    if (m_listener)
        m_listener->cardRevealed(card);
}

Board::BeforeDeal Board::noteBeforeDeal() const
{
    BeforeDeal before;
    for (int card = 1; card <= drill::CardCount; ++card) {
        const CardReading reading = read(card);
        before.numbers[card - 1] = reading.number;
        before.revealed[card - 1] = reading.revealed;
    }
    return before;
}

void Board::recordDeal(const BeforeDeal &before, const QString &preface)
{
    // Cleared ahead of the listener check, so old verdicts go even when nobody listens.
    m_divisible = {};
    if (!m_listener)
        return;
    BoardListener::DealChanges changes;
    for (int card = 1; card <= drill::CardCount; ++card) {
        changes.numberChanged[card - 1] = read(card).number != before.numbers[card - 1];
        changes.wasRevealed[card - 1] = before.revealed[card - 1];
    }
    changes.preface = preface;
    m_listener->cardsDealt(changes);
}
