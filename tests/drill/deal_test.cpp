// SPDX-License-Identifier: GPL-3.0-or-later
#include "fakeclock.h"

#include "drill/deal.h"
#include "drill/numberpool.h"
#include "drill/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

using drill::Deal;
using drill::DealNumbers;
using drill::NumberPool;

// Checks DealNumbers in two ways: against two known deals, and against the properties each tested
// deal must have. Each test but the last picks a clock reading through FakeClockTest first,
// because DealNumbers reseeds from that reading before it shuffles. The tests then look at the
// returned Deal and at the globals NumberPool and RandomState, which keep what the latest deal
// left in them.
Deal MakeDeal(std::initializer_list<const char *> texts)
{
    Deal deal;
    // std::copy does not check the room at the destination, so a list must not hold more texts
    // than a Deal has entries.
    std::copy(texts.begin(), texts.end(), deal.begin());
    return deal;
}

const Deal dealFromReadingZero = MakeDeal(
    {"274", "29", "775", "729", "508", "391", "70", "146", "221", "577", "261", "34", "64", "844", "120"});
const Deal dealFromReadingOne = MakeDeal(
    {"273", "775", "183", "644", "577", "390", "69", "336", "57", "871", "809", "258", "757", "843", "174"});

// The pool holds each number text of 1 .. 900 exactly once.
::testing::AssertionResult IsArrangementOfAllNumberTexts()
{
    std::vector<std::string> sorted(NumberPool.begin(), NumberPool.end());
    std::vector<std::string> expected;
    for (int k = 1; k <= drill::PoolSize; ++k)
        expected.push_back(std::to_string(k));
    // Both sides are sorted as text, so "10" comes before "2" in each. Equal vectors then rule out
    // missing, repeated and foreign texts at once.
    std::sort(sorted.begin(), sorted.end());
    std::sort(expected.begin(), expected.end());
    if (sorted == expected)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the pool is not an arrangement of \"1\" .. \"900\"";
}

class DealNumbersTest : public FakeClockTest {};

TEST_F(DealNumbersTest, DealsTheKnownNumbersForHighResolutionReadingsZeroAndOne)
{
    UseHighResolutionCount(0);
    EXPECT_EQ(DealNumbers(), dealFromReadingZero);
    UseHighResolutionCount(1);
    EXPECT_EQ(DealNumbers(), dealFromReadingOne);
}

TEST_F(DealNumbersTest, IgnoresTheHighHalfOfTheHighResolutionCount)
{
    // The low 32 bits of this count are 0x00000001, so the deal must equal the one for reading 1.
    UseHighResolutionCount(0xABCDEF0100000001ull);
    EXPECT_EQ(DealNumbers(), dealFromReadingOne);
}

TEST_F(DealNumbersTest, DealsFromTheMillisecondCountWhenTheHighResolutionReadFails)
{
    UseMillisecondsOnly(0);
    EXPECT_EQ(DealNumbers(), dealFromReadingZero);
    UseMillisecondsOnly(1);
    EXPECT_EQ(DealNumbers(), dealFromReadingOne);
    // UseMillisecondsOnly resets the counters, so this counts the second deal alone.
    EXPECT_EQ(millisecondReads(), 1);
}

TEST_F(DealNumbersTest, ReadsTheClockOnceAndDrawsExactlyNineHundredTimes)
{
    // Steps the generator separately, one step for each pool entry: 0, 1, 134775814 and so on. One
    // draw more or less in DealNumbers would leave another state.
    std::uint32_t state = 0;
    for (int draw = 0; draw < drill::PoolSize; ++draw)
        state = static_cast<std::uint32_t>((std::uint64_t{state} * 134775813u + 1u) & 0xFFFFFFFFu);

    UseHighResolutionCount(0);
    DealNumbers();
    EXPECT_EQ(drill::RandomState, state);
    // The literal pins the end state, so a mistake shared by the loop and the generator would
    // still show.
    EXPECT_EQ(drill::RandomState, 4091280668u);
    EXPECT_EQ(highResolutionReads(), 1);
}

TEST_F(DealNumbersTest, LeavesTheDealtNumbersInTheFirstFifteenEntries)
{
    UseHighResolutionCount(0);
    const Deal deal = DealNumbers();
    EXPECT_TRUE(std::equal(deal.begin(), deal.end(), NumberPool.begin()));
}

TEST_F(DealNumbersTest, DoesNotDependOnWhatThePoolOrGeneratorHeldBefore)
{
    UseHighResolutionCount(1);
    const Deal first = DealNumbers();
    const auto poolAfterFirst = NumberPool;

    // Texts of every kind the refill must overwrite: empty, not numbers,
    // duplicates, out of range, and one too long for the inline buffer.
    const std::string scribbles[] = {"", "x", "0", "901", "-5", "5", "5", " 7", std::string(100, '9')};
    // Nine scribbles repeat over the slots, so a slot that the refill skipped would keep a wrong
    // text.
    for (std::size_t slot = 0; slot < NumberPool.size(); ++slot)
        NumberPool[slot] = scribbles[slot % std::size(scribbles)];
    drill::RandomState = 0xDEADBEEFu;

    UseHighResolutionCount(1);
    EXPECT_EQ(DealNumbers(), first);
    EXPECT_EQ(first, dealFromReadingOne);
    EXPECT_EQ(NumberPool, poolAfterFirst);
}

TEST_F(DealNumbersTest, AlwaysLeavesAnArrangementAndFifteenDistinctNumbers)
{
    std::vector<std::uint64_t> readings;
    for (std::uint64_t reading = 0; reading < 300; ++reading)
        readings.push_back(reading);
    // The product wraps modulo 2^64, which is well defined for unsigned integers, and spreads the
    // readings over the whole range.
    for (std::uint64_t k = 1; k <= 200; ++k)
        readings.push_back(k * 0x9E3779B97F4A7C15ull);
    readings.push_back(0xFFFFFFFFull);
    readings.push_back(0x80000000ull);

    for (const std::uint64_t reading : readings) {
        SCOPED_TRACE(testing::Message() << "clock reading " << reading);
        UseHighResolutionCount(reading);
        const Deal deal = DealNumbers();
        // ASSERT ends the test at the first bad reading, and the trace names it.
        ASSERT_TRUE(IsArrangementOfAllNumberTexts());
        ASSERT_TRUE(std::equal(deal.begin(), deal.end(), NumberPool.begin()));
        ASSERT_EQ(std::set<std::string>(deal.begin(), deal.end()).size(), deal.size());
    }
}

TEST_F(DealNumbersTest, RealClockDealIsAnArrangementToo)
{
    // No fake is installed here, so the deal cannot be predicted and only its properties are
    // checked.
    const Deal deal = DealNumbers();
    EXPECT_TRUE(IsArrangementOfAllNumberTexts());
    EXPECT_EQ(std::set<std::string>(deal.begin(), deal.end()).size(), deal.size());
}

} // namespace
