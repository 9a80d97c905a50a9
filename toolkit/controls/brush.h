// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "colors.h"

enum class TBrushStyle { bsSolid, bsClear };

// A shape's fill. The two setters keep style and colour consistent the way
// the drawing code expects, and report whether anything changed so that the
// owner repaints only on a real change.
class TBrush {
public:
    TBrushStyle style() const { return m_style; }
    TColor color() const { return m_color; }

    // A clear brush is always white: nothing of an earlier colour survives.
    bool setStyle(TBrushStyle style);
    // Colouring a clear brush makes it solid, so the colour shows.
    bool setColor(TColor color);

    friend bool operator==(const TBrush &, const TBrush &) = default;

private:
    TBrushStyle m_style = TBrushStyle::bsSolid;
    TColor m_color = clWhite;
};

struct TPen {
    TColor color = clBlack;
    int width = 1;

    friend bool operator==(const TPen &, const TPen &) = default;
};
