// SPDX-License-Identifier: GPL-3.0-or-later
#include "board.h"

#include "drill/verdict.h"
#include "toolkit/controls/tlabel.h"
#include "toolkit/controls/tshape.h"
#include "toolkit/controls/windowlesslist.h"

// Finds a card by its cover and reads its state straight from its two controls. Nothing is cached,
// so label captions and stacking order are the state.
int Board::cardOfCover(const QObject *object) const
{
    for (int card = 1; card <= drill::CardCount; ++card) {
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
    // A lower index lies further back: cover at 3 and label at 5 means revealed.
    reading.revealed = list.indexOf(controls.cover) < list.indexOf(controls.number);
    reading.divisible = drill::Divisible(reading.number.toStdString());
    return reading;
}
