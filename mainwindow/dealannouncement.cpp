// SPDX-License-Identifier: GPL-3.0-or-later
#include "dealannouncement.h"

#include "accessiblecard.h"
#include "board.h"
#include "toolkit/accessibility/accessibleannouncement.h"

#include <QAccessible>
#include <QStringList>
#include <QWidget>

DealAnnouncement::DealAnnouncement(QWidget *window, const Board &board, const QString &preface)
    : m_window(window)
    , m_board(board)
    , m_preface(preface)
    // Before the window is first shown the screen reader may not have
    // reached the program yet; that deal's announcement waits for it.
    , m_listening(QAccessible::isActive() || !window->isVisible())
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
    // "Dealt: 15 numbers", then the numbers.
    QString message = QStringLiteral("Разложено %1 чисел: ").arg(drill::CardCount) + numbers.join(QStringLiteral(", "));
    if (!m_preface.isEmpty())
        message = m_preface + QStringLiteral(". ") + message;
    AccessibleAnnouncement::Announce(m_window, message);
}
