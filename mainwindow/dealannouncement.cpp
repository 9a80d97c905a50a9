// SPDX-License-Identifier: GPL-3.0-or-later
#include "dealannouncement.h"

#include "accessiblecard.h"
#include "tform1.h"
#include "toolkit/accessibility/accessibleannouncement.h"
#include "toolkit/controls/tlabel.h"

#include <QAccessible>
#include <QStringList>

DealAnnouncement::DealAnnouncement(TForm1 *form)
    : m_form(form)
    , m_listening(QAccessible::isActive())
{
    if (!m_listening)
        return;
    for (int number = 1; number <= drill::CardCount; ++number) {
        m_numbers[number - 1] = form->Label(number)->caption();
        m_revealed[number - 1] = AccessibleCard::IsRevealed(form->Shape(number));
    }
}

DealAnnouncement::~DealAnnouncement()
{
    if (!m_listening)
        return;
    QStringList numbers;
    for (int number = 1; number <= drill::CardCount; ++number) {
        const QString dealt = m_form->Label(number)->caption();
        AccessibleCard::NotifyDealt(m_form->Shape(number), m_revealed[number - 1],
                                    dealt != m_numbers[number - 1]);
        numbers.append(dealt);
    }
    AccessibleAnnouncement::Announce(m_form, numbers.join(QStringLiteral(", ")));
}
