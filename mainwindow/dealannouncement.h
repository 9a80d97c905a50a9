// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "drill/numberpool.h"

#include <QString>

#include <array>

class Board;
class QWidget;

// Tells a screen reader what a deal changed. Made before the deal, it notes
// each card's number and whether it is revealed; when it goes, after the
// deal, every card whose number or state changed says so, and the new numbers
// are read out in the board's order, after the preface when there is one. It
// notes nothing while no assistive technology is listening.
class DealAnnouncement {
public:
    DealAnnouncement(QWidget *window, const Board &board, const QString &preface = QString());
    ~DealAnnouncement();

    DealAnnouncement(const DealAnnouncement &) = delete;
    DealAnnouncement &operator=(const DealAnnouncement &) = delete;

private:
    QWidget *m_window;
    const Board &m_board;
    QString m_preface;
    bool m_listening;
    std::array<QString, drill::CardCount> m_numbers;
    std::array<bool, drill::CardCount> m_revealed{};
};
