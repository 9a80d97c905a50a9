// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>

// number * numerator / denominator, rounded half away from zero.
int MulDiv(int number, int numerator, int denominator);

// The layout is made for a window font whose line is 13 pixels high. On a
// screen where that line measures t pixels, places and sizes scale by t / 13:
// each edge is scaled and rounded, and widths and heights are the differences
// of the rounded edges, so neighbouring boxes never drift apart.
class ScaleRule {
public:
    static constexpr int DesignedTextHeight = 13;

    explicit ScaleRule(int textHeight = DesignedTextHeight) : m_textHeight(textHeight) {}

    int textHeight() const { return m_textHeight; }
    bool scales() const { return m_textHeight != DesignedTextHeight; }

    int scale(int value) const { return MulDiv(value, m_textHeight, DesignedTextHeight); }
    QRect scaleBox(const QRect &box) const;

private:
    int m_textHeight;
};

// The line height of the window's font, -11 pixels at 96 per inch, at the given
// pixel density.
int WindowTextHeightAt(int pixelsPerInch);
