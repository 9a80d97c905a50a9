#pragma once

#include "tcolor.h"

#include <QColor>

inline constexpr TColor clBlack = 0x00000000;
inline constexpr TColor clGray = 0x00808080;
inline constexpr TColor clWhite = 0x00FFFFFF;
inline constexpr TColor clMoneyGreen = 0x00C0DCC0;

inline constexpr TColor SystemColorFlag = 0xFF000000;
inline constexpr TColor clWindowFrame = SystemColorFlag | 6;
inline constexpr TColor clWindowText = SystemColorFlag | 8;
inline constexpr TColor clBtnFace = SystemColorFlag | 15;
inline constexpr TColor clBtnShadow = SystemColorFlag | 16;
inline constexpr TColor clBtnHighlight = SystemColorFlag | 20;

constexpr bool IsSystemColor(TColor color) { return (color & 0xFF000000) == SystemColorFlag; }

// A system colour is resolved against the application palette at the moment
// of drawing, so it follows a theme change like the desktop's own colours do.
QColor ColorToQColor(TColor color);
