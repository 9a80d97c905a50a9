// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QString>

// The fill a revealed card must show, worked out here and not by the
// program's verdict, so that a wrong rule there cannot pass here: the rule
// the drill teaches (a number divides by 5 when its last digit is 0 or 5)
// and the two colours as the window was designed with them.
inline const QColor DivisibleFill(220, 255, 220);
inline const QColor NotDivisibleFill(255, 220, 220);

inline QColor ExpectedFill(const QString &numberText)
{
    const bool divisible = numberText.endsWith(QLatin1Char('0')) || numberText.endsWith(QLatin1Char('5'));
    return divisible ? DivisibleFill : NotDivisibleFill;
}
