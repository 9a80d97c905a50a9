// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "drill/numberpool.h"

#include <QString>

#include <array>

class QObject;
class TLabel;
class TShape;

// Card N of the board: the number label and the cover of that number, which
// share one box.
struct Card {
    TLabel *number = nullptr;
    TShape *cover = nullptr;
};

// What a card shows, read back from its two controls.
struct CardReading {
    QString number;
    // The cover lies below its label in the windowless list, where the press
    // that filled it put it.
    bool revealed = false;
    // The verdict on the number: it divides by 5. A revealed card's fill says
    // so; a covered one shows nothing of it.
    bool divisible = false;
};

// The drill's fifteen cards. The window keeps a card's state where the stored
// description keeps it, in its cover's brush and place; everyone who asks
// which number a card shows, whether it is revealed and with which verdict
// asks here.
class Board {
public:
    using Cards = std::array<Card, drill::CardCount>;

    Board() = default;
    explicit Board(const Cards &cards) : m_cards(cards) {}

    // Card 1 to CardCount.
    const Card &card(int card) const { return m_cards.at(card - 1); }
    // The card whose cover this is; 0 for any other object.
    int cardOfCover(const QObject *object) const;

    CardReading read(int card) const;

private:
    Cards m_cards{};
};
