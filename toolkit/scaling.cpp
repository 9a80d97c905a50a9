/*
 * Does the integer arithmetic behind window scaling: a rounded multiply-and-divide, boxes scaled
 * by their edges, and the text line height expected at a given density.
 */
#include "scaling.h"

#include "fonts.h"

#include <QFontMetricsF>

#include <cstdint>
#include <cstdlib>

int MulDiv(int number, int numerator, int denominator)
{
    // The product is taken in 64 bits so it cannot overflow, and half the divisor is added to
    // round halves away from zero: 11 * 120 / 96 is 13.75 and gives 14.
    const std::int64_t product = std::int64_t(number) * numerator;
    const std::int64_t half = std::abs(std::int64_t(denominator)) / 2;
    const bool negative = (product < 0) != (denominator < 0);
    const std::int64_t magnitude = (std::abs(product) + half) / std::abs(std::int64_t(denominator));
    return int(negative ? -magnitude : magnitude);
}

// Width and height come from the scaled edges, so boxes that share an edge still share it
// afterwards.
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
    // At the designed density no font has to be measured.
    if (pixelsPerInch == 96)
        return ScaleRule::DesignedTextHeight;
    const TFontSpec designed{"MS Sans Serif", -11};
    const TFontSpec scaled{"MS Sans Serif", -MulDiv(11, pixelsPerInch, 96)};
    // Unrounded metrics of a scalable font grow in proportion to its size, so
    // a screen of exactly twice the density measures exactly twice the line.
    const qreal atDesign = QFontMetricsF(MakeFont(designed)).height();
    const qreal atDensity = QFontMetricsF(MakeFont(scaled)).height();
    return qRound(ScaleRule::DesignedTextHeight * atDensity / atDesign);
}
