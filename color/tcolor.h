// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// A packed colour: red in the low byte, then green, then blue. A top byte of
// all ones names a system colour by the index in the low byte instead.
using TColor = std::uint32_t;

constexpr TColor RGBToColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    return TColor(red) | TColor(green) << 8 | TColor(blue) << 16;
}

constexpr std::uint8_t RedOf(TColor color) { return color & 0xFF; }
constexpr std::uint8_t GreenOf(TColor color) { return (color >> 8) & 0xFF; }
constexpr std::uint8_t BlueOf(TColor color) { return (color >> 16) & 0xFF; }
