// SPDX-License-Identifier: GPL-3.0-or-later
#include "drill/verdict.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>

namespace {

using drill::DivisibleColor;
using drill::EConvertError;
using drill::NotDivisibleColor;
using drill::StrToInt;
using drill::VerdictColor;

// Checks how number texts become verdict colours and how bad texts are refused. The colour
// constants are checked at compile time. One parameterised suite then maps valid texts to colours
// through VerdictColor, and another sends invalid texts through both StrToInt and VerdictColor,
// which must raise the same EConvertError message. A last test pins the values StrToInt returns at
// the ends of the int range.
static_assert(DivisibleColor == 0x00DCFFDCu, "light green: red 220, green 255, blue 220");
// Red sits in the lowest byte and blue in the third: 0xFF at the bottom is red 255, and the two
// 0xDC bytes are green and blue 220.
static_assert(NotDivisibleColor == 0x00DCDCFFu, "light pink: red 255, green 220, blue 220");
static_assert(RedOf(NotDivisibleColor) == 255 && GreenOf(NotDivisibleColor) == 220
              && BlueOf(NotDivisibleColor) == 220);

// One row of the valid texts; name becomes part of the test's name, so it must be unique and hold
// only letters, digits or underscores.
struct VerdictCase {
    const char *name;
    const char *text;
    TColor expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// VerdictCase. Without it a row would be printed as raw bytes.
void PrintTo(const VerdictCase &row, std::ostream *out)
{
    *out << '"' << row.text << '"';
}

class VerdictColorTest : public ::testing::TestWithParam<VerdictCase> {};

TEST_P(VerdictColorTest, ColoursByDivisibilityByFive)
{
    EXPECT_EQ(VerdictColor(GetParam().text), GetParam().expected) << '"' << GetParam().text << '"';
}

// The negative rows matter because % keeps the sign in C++: -7 % 5 is -2, so a test for a positive
// remainder would take -7 for divisible. 2147483647 and -2147483648 leave 2 and -3.
INSTANTIATE_TEST_SUITE_P(
    Texts, VerdictColorTest,
    ::testing::Values(VerdictCase{"Zero", "0", DivisibleColor},
                      VerdictCase{"Five", "5", DivisibleColor},
                      VerdictCase{"Ten", "10", DivisibleColor},
                      VerdictCase{"NineHundred", "900", DivisibleColor},
                      VerdictCase{"One", "1", NotDivisibleColor},
                      VerdictCase{"Four", "4", NotDivisibleColor},
                      VerdictCase{"EightHundredNinetyNine", "899", NotDivisibleColor},
                      VerdictCase{"MinusFive", "-5", DivisibleColor},
                      VerdictCase{"MinusSeven", "-7", NotDivisibleColor},
                      VerdictCase{"MinusOne", "-1", NotDivisibleColor},
                      VerdictCase{"MinusFour", "-4", NotDivisibleColor},
                      VerdictCase{"PlusFive", "+5", DivisibleColor},
                      VerdictCase{"LeadingZeros", "0045", DivisibleColor},
                      VerdictCase{"LargestInt", "2147483647", NotDivisibleColor},
                      VerdictCase{"LargestMultipleOfFive", "2147483645", DivisibleColor},
                      VerdictCase{"SmallestInt", "-2147483648", NotDivisibleColor},
                      VerdictCase{"SmallestMultipleOfFive", "-2147483645", DivisibleColor}),
    [](const auto &info) { return std::string(info.param.name); });

// One text that must be refused, with a name under the same rules as in VerdictCase.
struct BadText {
    const char *name;
    std::string text;
};

void PrintTo(const BadText &row, std::ostream *out)
{
    *out << '"' << row.text << '"';
}

class StrToIntRejectsTest : public ::testing::TestWithParam<BadText> {};

// Both the parse and the verdict must fail with the same exact message.
TEST_P(StrToIntRejectsTest, RaisesConvertErrorNamingTheText)
{
    const std::string &text = GetParam().text;
    // For abc the whole message is 'abc' is not a valid integer value, with the single quotes
    // included.
    const std::string expected = "'" + text + "' is not a valid integer value";
    for (const bool throughVerdict : {false, true}) {
        SCOPED_TRACE(throughVerdict ? "VerdictColor" : "StrToInt");
        try {
            if (throughVerdict)
                VerdictColor(text);
            else
                StrToInt(text);
            // Reached only when nothing was thrown. ADD_FAILURE does not end the test, so the
            // other path is still tried.
            ADD_FAILURE() << "accepted \"" << text << '"';
        } catch (const EConvertError &error) {
            EXPECT_EQ(std::string(error.what()), expected);
        }
    }
}

// The two range rows lie exactly one step outside int: 2147483648 and -2147483649. The others
// break the form: spaces, stray or doubled signs, and characters that are not decimal digits.
INSTANTIATE_TEST_SUITE_P(
    Texts, StrToIntRejectsTest,
    ::testing::Values(BadText{"Empty", ""},
                      BadText{"LeadingSpace", " 5"},
                      BadText{"TrailingSpace", "5 "},
                      BadText{"Letters", "abc"},
                      BadText{"Hexadecimal", "0x10"},
                      BadText{"JustAboveLargestInt", "2147483648"},
                      BadText{"JustBelowSmallestInt", "-2147483649"},
                      BadText{"FarOutOfRange", "99999999999999999999999"},
                      BadText{"Exponent", "1e3"},
                      BadText{"LonePlus", "+"},
                      BadText{"LoneMinus", "-"},
                      BadText{"DoubleMinus", "--5"},
                      BadText{"PlusThenMinus", "+-5"},
                      BadText{"TrailingSign", "5-"},
                      BadText{"DigitGrouping", "1 000"},
                      BadText{"Fraction", "5.0"},
                      BadText{"Cyrillic", "пять"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(StrToIntTest, ParsesTheWholeThirtyTwoBitRangeAndOptionalSigns)
{
    EXPECT_EQ(StrToInt("2147483647"), std::numeric_limits<int>::max());
    EXPECT_EQ(StrToInt("-2147483648"), std::numeric_limits<int>::min());
    // An explicit plus must not cost any range.
    EXPECT_EQ(StrToInt("+2147483647"), std::numeric_limits<int>::max());
    EXPECT_EQ(StrToInt("0"), 0);
    EXPECT_EQ(StrToInt("-0"), 0);
    EXPECT_EQ(StrToInt("+7"), 7);
    // Leading zeros do not count towards the range, so a limit on the text's length would be
    // wrong.
    EXPECT_EQ(StrToInt("000000000000000000000042"), 42);
    EXPECT_EQ(StrToInt("900"), 900);
}

} // namespace
