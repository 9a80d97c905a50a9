// SPDX-License-Identifier: GPL-3.0-or-later
#include "verdict.h"

#include <charconv>
#include <string>
#include <system_error>

namespace drill {

namespace {

std::string ConvertErrorMessage(std::string_view text)
{
    std::string message;
    // The quotes and the fixed words take 31 characters, so 32 spare ones avoid a second
    // allocation.
    message.reserve(text.size() + 32);
    message += '\'';
    message += text;
    message += "' is not a valid integer value";
    return message;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

EConvertError::EConvertError(std::string_view text)
    : std::runtime_error(ConvertErrorMessage(text))
{
}

int StrToInt(std::string_view text)
{
    // from_chars takes a '-' but no '+', and would take a '-' after a '+', so
    // the form is checked here and from_chars only converts and range-checks.
    std::size_t digitsStart = 0;
    if (!text.empty() && (text.front() == '-' || text.front() == '+'))
        digitsStart = 1;
    // Catches the empty text (0 == 0) and a lone sign (1 == 1), so front() below has a character
    // to read.
    if (digitsStart == text.size())
        throw EConvertError(text);
    for (std::size_t i = digitsStart; i < text.size(); ++i) {
        if (!IsDigit(text[i]))
            throw EConvertError(text);
    }

    // Skips a '+' but keeps a '-': "+15" is converted from "15", "-15" whole.
    const char *first = text.data() + (text.front() == '+' ? 1 : 0);
    const char *last = text.data() + text.size();
    int value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    // With the form already checked, this catches range errors such as "2147483648".
    if (error != std::errc{} || end != last)
        throw EConvertError(text);
    return value;
}

bool Divisible(std::string_view text)
{
    // The remainder takes the number's sign, but only zero counts: -10 divides, -7 leaves -2.
    return StrToInt(text) % 5 == 0;
}

TColor VerdictColor(std::string_view text)
{
    return Divisible(text) ? DivisibleColor : NotDivisibleColor;
}

} // namespace drill
