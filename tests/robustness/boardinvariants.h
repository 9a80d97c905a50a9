// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class TForm1;

// Checks what must hold for the drill window between any two events: every
// revealed card shows its number's verdict colour below its label, every
// covered card is clear, white and above its label, the fifteen captions are
// distinct number texts, and "повторить" holds the focus. Returns the first
// broken rule, or an empty text.
QString BrokenBoardRule(const TForm1 &form);

// How many of the fifteen cards the board reads as revealed.
int RevealedCardCount(const TForm1 &form);
