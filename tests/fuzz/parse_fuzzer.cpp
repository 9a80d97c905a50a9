// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a card text: either they spell a 32-bit decimal integer and
// StrToInt and VerdictColor agree with an independent reading of it, or both
// raise EConvertError with the exact message. Anything else traps.

#include "drill/verdict.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace {

// Reads an optional sign and one or more digits in 64-bit arithmetic,
// saturating the magnitude so that any run of digits, leading zeros
// included, stays exact up to the point where it is out of range anyway.
std::optional<std::int64_t> ReadInt32(std::string_view text)
{
    std::size_t at = 0;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        negative = text[at] == '-';
        ++at;
    }
    if (at == text.size())
        return std::nullopt;

    constexpr std::int64_t Saturated = std::int64_t{1} << 40;
    std::int64_t magnitude = 0;
    for (; at < text.size(); ++at) {
        const char c = text[at];
        if (c < '0' || c > '9')
            return std::nullopt;
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > Saturated)
            magnitude = Saturated;
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value < INT32_MIN || value > INT32_MAX)
        return std::nullopt;
    return value;
}

// what() is a C string, so the expected message is cut at the first NUL the
// text may carry.
bool IsConvertErrorFor(const drill::EConvertError &error, std::string_view text)
{
    std::string expected = "'";
    expected += text;
    expected += "' is not a valid integer value";
    return std::string_view(error.what()) == std::string_view(expected.c_str());
}

template <typename Call>
void ExpectConvertError(std::string_view text, Call call)
{
    try {
        call();
    } catch (const drill::EConvertError &error) {
        if (!IsConvertErrorFor(error, text))
            __builtin_trap();
        return;
    } catch (...) {
        __builtin_trap();
    }
    __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    const std::optional<std::int64_t> expected = ReadInt32(text);

    if (!expected) {
        ExpectConvertError(text, [text] { drill::StrToInt(text); });
        ExpectConvertError(text, [text] { drill::VerdictColor(text); });
        return 0;
    }

    const bool divisible = *expected % 5 == 0;
    try {
        const int value = drill::StrToInt(text);
        if (value != *expected)
            __builtin_trap();
        if (drill::VerdictColor(text) != (divisible ? drill::DivisibleColor : drill::NotDivisibleColor))
            __builtin_trap();
        if (drill::StrToInt(std::to_string(value)) != value)
            __builtin_trap();
    } catch (...) {
        __builtin_trap();
    }
    return 0;
}
