// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "mainwindow/board/boardlistener.h"

class Board;
class QWidget;

// Tells a screen reader what the board says a press or a deal changed: the
// card's new state and verdict, or each card whose number or state changed,
// then the message a learner hears wherever the focus is ("455, верно";
// "Разложено 15 чисел: ..." after the preface, when there is one). It says
// nothing while no assistive technology is listening, except for a deal made
// before the window has been shown, whose message waits for it.
class BoardAnnouncer : public BoardListener {
public:
    BoardAnnouncer(QWidget *window, const Board &board);

    void cardRevealed(int card) override;
    void cardsDealt(const DealChanges &changes) override;

private:
    QWidget *m_window;
    const Board &m_board;
};
