// SPDX-License-Identifier: GPL-3.0-or-later
#include "dealannouncement.h"

#include "accessiblecard.h"
#include "board.h"
#include "toolkit/accessibility/accessibleannouncement.h"

#include <QAccessible>
#include <QStringList>

// Takes a snapshot of the cards when built and compares it with the board when destroyed, so the
// deal must fall within its lifetime, and the window and board must outlive it. Whether anyone
// listens is decided once, so the destructor never compares against a snapshot that was not taken.
DealAnnouncement::DealAnnouncement(QWidget *window, const Board &board)
    : m_window(window)
    , m_board(board)
    , m_listening(QAccessible::isActive())
{
    if (!m_listening)
        return;
    for (int card = 1; card <= drill::CardCount; ++card) {
        const CardReading reading = board.read(card);
        m_numbers[card - 1] = reading.number;
        m_revealed[card - 1] = reading.revealed;
    }
}

DealAnnouncement::~DealAnnouncement()
{
    if (!m_listening)
        return;
    QStringList numbers;
    for (int card = 1; card <= drill::CardCount; ++card) {
        const QString dealt = m_board.read(card).number;
        AccessibleCard::NotifyDealt(m_board.card(card).cover, m_revealed[card - 1],
                                    dealt != m_numbers[card - 1]);
        numbers.append(dealt);
    }
    AccessibleAnnouncement::Announce(m_window, numbers.join(QStringLiteral(", ")));
}
