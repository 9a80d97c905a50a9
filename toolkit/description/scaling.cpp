// SPDX-License-Identifier: GPL-3.0-or-later
#include "scaling.h"

#include <cstdint>
#include <cstdlib>

int MulDiv(int number, int numerator, int denominator)
{
    const std::int64_t product = std::int64_t(number) * numerator;
    const std::int64_t half = std::abs(std::int64_t(denominator)) / 2;
    const bool negative = (product < 0) != (denominator < 0);
    const std::int64_t magnitude = (std::abs(product) + half) / std::abs(std::int64_t(denominator));
    return int(negative ? -magnitude : magnitude);
}

QRect ScaleRule::scaleBox(const QRect &box) const
{
    const int left = scale(box.left());
    const int top = scale(box.top());
    const int right = scale(box.left() + box.width());
    const int bottom = scale(box.top() + box.height());
    return QRect(left, top, right - left, bottom - top);
}

int WindowTextHeightAt(int pixelsPerInch)
{
    // Every family the window asks for, and every one standing in for them,
    // is an outline font, whose line grows in proportion to its height. The
    // font at the density is only ever loaded at whole pixels, though: 120
    // per inch would measure a 14-pixel font, 14 / 11 of the line, and scale
    // the window by 17 / 13 where the screen asks for 5 / 4. So the line is
    // the density's share of the designed one.
    return MulDiv(ScaleRule::DesignedTextHeight, pixelsPerInch, 96);
}
