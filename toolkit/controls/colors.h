// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "color/tcolor.h"

#include <QColor>
#include <QPalette>

inline constexpr TColor clBlack = 0x00000000;
inline constexpr TColor clGray = 0x00808080;
inline constexpr TColor clWhite = 0x00FFFFFF;
inline constexpr TColor clMoneyGreen = 0x00C0DCC0;

inline constexpr TColor SystemColorFlag = 0xFF000000;
inline constexpr TColor clWindow = SystemColorFlag | 5;
inline constexpr TColor clWindowText = SystemColorFlag | 8;
inline constexpr TColor clHighlight = SystemColorFlag | 13;
inline constexpr TColor clHighlightText = SystemColorFlag | 14;
inline constexpr TColor clBtnFace = SystemColorFlag | 15;
inline constexpr TColor clBtnShadow = SystemColorFlag | 16;
inline constexpr TColor clGrayText = SystemColorFlag | 17;
inline constexpr TColor clBtnText = SystemColorFlag | 18;
inline constexpr TColor clBtnHighlight = SystemColorFlag | 20;
inline constexpr TColor cl3DDkShadow = SystemColorFlag | 21;
inline constexpr TColor cl3DLight = SystemColorFlag | 22;
inline constexpr TColor clInfoText = SystemColorFlag | 23;
inline constexpr TColor clInfoBk = SystemColorFlag | 24;

constexpr bool IsSystemColor(TColor color) { return (color & SystemColorFlag) == SystemColorFlag; }

// The window was designed on the desktop's standard light colours: black text
// on white, light gray button faces. A system colour is resolved against
// those, not against the desktop's current palette, so that under a dark or
// high-contrast scheme the window keeps its designed look instead of mixing
// the scheme's light text with its own white background.
QColor ColorToQColor(TColor color);

// The same light colours as a Qt palette, for the controls Qt's style draws.
QPalette DesignedPalette();
