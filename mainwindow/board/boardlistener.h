// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "drill/numberpool.h"

#include <QString>

#include <array>

// Told by the board what a press or a deal changed, once, after the window's
// own controls show it. The board's handlers decide; a listener only reports.
class BoardListener {
public:
    virtual ~BoardListener() = default;

    // Card 1 to CardCount was revealed with the verdict the board records.
    virtual void cardRevealed(int card) = 0;

    // What a deal changed on each card (index card - 1); preface, when not
    // empty, is to be heard before the deal.
    struct DealChanges {
        std::array<bool, drill::CardCount> numberChanged{};
        std::array<bool, drill::CardCount> wasRevealed{};
        QString preface;
    };
    virtual void cardsDealt(const DealChanges &changes) = 0;
};
