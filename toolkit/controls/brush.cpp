// SPDX-License-Identifier: GPL-3.0-or-later
#include "brush.h"

// Changes a brush's style or colour, adjusts the other to suit, and compares with a copy taken
// first to report a change.
bool TBrush::setStyle(TBrushStyle style)
{
    const TBrush before = *this;
    m_style = style;
    if (style == TBrushStyle::bsClear)
        m_color = clWhite;
    return *this != before;
}

bool TBrush::setColor(TColor color)
{
    const TBrush before = *this;
    m_color = color;
    if (m_style == TBrushStyle::bsClear)
        m_style = TBrushStyle::bsSolid;
    return *this != before;
}
