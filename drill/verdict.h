// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "color/tcolor.h"

#include <stdexcept>
#include <string_view>

namespace drill {

inline constexpr TColor DivisibleColor = RGBToColor(220, 255, 220);
inline constexpr TColor NotDivisibleColor = RGBToColor(255, 220, 220);

// Raised for a text that is not a 32-bit decimal integer; the message is
// "'<text>' is not a valid integer value".
class EConvertError : public std::runtime_error {
public:
    explicit EConvertError(std::string_view text);
};

// Parses a decimal integer in the 32-bit signed range or raises EConvertError.
// Accepted: one optional '+' or '-', then one or more decimal digits, nothing
// else (no spaces, no hexadecimal, no exponent). The program only ever parses
// texts the pool wrote, so there is no reason to be lenient.
int StrToInt(std::string_view text);

// Whether the number the text holds divides by 5 (0 included); EConvertError
// when the text is no integer.
bool Divisible(std::string_view text);

// DivisibleColor when the number the text holds divides by 5, NotDivisibleColor
// otherwise; EConvertError when the text is no integer.
TColor VerdictColor(std::string_view text);

} // namespace drill
