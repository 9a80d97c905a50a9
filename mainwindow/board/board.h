// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "boardlistener.h"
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

// What a card shows, read back from its two controls and the board's record.
struct CardReading {
    QString number;
    // The cover lies below its label in the windowless list, where the press
    // that filled it put it.
    bool revealed = false;
    // The verdict the press that revealed the card decided: its number divides
    // by 5. A covered card has none.
    bool divisible = false;
};

// The drill's fifteen cards. The window keeps a card's state where the stored
// description keeps it, in its cover's brush and place; the board records the
// verdict each press decided, so that no one decides it again, and tells its
// listener what a press or a deal changed.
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

    // Null for none; the board does not own it.
    void setListener(BoardListener *listener) { m_listener = listener; }

    // The verdict of the press that revealed the card, once its controls show it.
    void recordReveal(int card, bool divisible);

    // What the cards showed before a deal, to be handed to recordDeal after it.
    struct BeforeDeal {
        std::array<QString, drill::CardCount> numbers;
        std::array<bool, drill::CardCount> revealed{};
    };
    BeforeDeal noteBeforeDeal() const;
    // The deal has covered every card: their verdicts are gone.
    void recordDeal(const BeforeDeal &before, const QString &preface);

private:
    Cards m_cards{};
    std::array<bool, drill::CardCount> m_divisible{};
    BoardListener *m_listener = nullptr;
};
