// SPDX-License-Identifier: GPL-3.0-or-later
#include "fakeclock.h"

#include "drill/random.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <limits>
#include <thread>

namespace {

using drill::RandomBelow;
using drill::RandomState;
using drill::ReseedFromClock;

// Read during static initialisation, before any test can draw.
const std::uint32_t stateAtProgramStart = drill::RandomState;

// The largest n an int can hold, which brings n * state close to 2^63.
constexpr int IntMax = std::numeric_limits<int>::max();

TEST(RandomStateTest, IsZeroAtProgramStart)
{
    EXPECT_EQ(stateAtProgramStart, 0u);
}

TEST(RandomBelowTest, FirstThreeDrawsFromZeroGiveTheKnownStatesAndPartners)
{
    // Each draw first steps the state, then scales the new state to n. The second draw gives 900 *
    // 134775814 / 2^32 = 28.24, so 28; the third gives 774.94, so 774.
    RandomState = 0;
    EXPECT_EQ(RandomBelow(900), 0);
    EXPECT_EQ(RandomState, 1u);
    EXPECT_EQ(RandomBelow(900), 28);
    EXPECT_EQ(RandomState, 134775814u);
    EXPECT_EQ(RandomBelow(900), 774);
    EXPECT_EQ(RandomState, 3698175007u);
}

// One worked draw: the state before it, the bound n, and the state and result expected after it.
struct Draw {
    const char *name;
    std::uint32_t state;
    int n;
    // This is state * 134775813 + 1 modulo 2^32. For 0x80000000 the odd multiplier leaves the top
    // bit alone, so the next state is 0x80000001.
    std::uint32_t nextState;
    // This is n * nextState / 2^32 rounded down; 900 * 0x80000001 / 2^32 is just above 450, so
    // 450.
    int result;
};

// Worked out by hand with exact integers: the state products wrap past 2^32
// and the n * state products need all 64 bits.
constexpr Draw workedDraws[] = {
    {"AllOnesStateWraps", 0xFFFFFFFFu, 900, 0xF7F77BFCu, 871},
    {"AllOnesStateWithLargestN", 0xFFFFFFFFu, IntMax, 0xF7F77BFCu, 2080095741},
    {"TopBitState", 0x80000000u, 900, 0x80000001u, 450},
    {"TopBitStateWithLargestN", 0x80000000u, IntMax, 0x80000001u, 1073741823},
    {"NextStateAllOnesGivesLargestResult", 0x4D60AE66u, 900, 0xFFFFFFFFu, 899},
    {"NextStateAllOnesWithLargestN", 0x4D60AE66u, IntMax, 0xFFFFFFFFu, IntMax - 1},
    {"NextStateAllOnesWithNOne", 0x4D60AE66u, 1, 0xFFFFFFFFu, 0},
    {"NextStateZeroGivesZero", 0x26B05733u, IntMax, 0u, 0},
    {"MixedBits", 0x12345678u, 900, 0xCB5B9059u, 714},
    {"MixedBitsSmallN", 0xDEADBEEFu, 15, 0x5F4FF6ACu, 5},
};

TEST(RandomBelowTest, MatchesWorkedValuesAtTheEdgesOfTheStateRange)
{
    for (const Draw &draw : workedDraws) {
        SCOPED_TRACE(draw.name);
        // The state is set anew for each row, because the draw before it has changed the global.
        RandomState = draw.state;
        EXPECT_EQ(RandomBelow(draw.n), draw.result);
        EXPECT_EQ(RandomState, draw.nextState);
    }
}

// A second formulation over states spread across the whole 32-bit range: the
// step in 64-bit arithmetic with an explicit mask, and the result checked by
// the definition of the floor rather than by a shift.
TEST(RandomBelowTest, AgreesWithMaskedWideArithmeticAcrossTheStateRange)
{
    const int ns[] = {1, 2, 5, 15, 900, 65536, 1000003, IntMax};
    for (std::uint64_t k = 0; k < 20000; ++k) {
        // Takes the upper half of the wrapped 64-bit product: k = 0 gives state 0, k = 1 gives
        // 0x9E3779B9.
        const auto state = static_cast<std::uint32_t>((k * 0x9E3779B97F4A7C15ull) >> 32);
        const std::uint64_t expectedNext = (std::uint64_t{state} * 134775813u + 1u) & 0xFFFFFFFFu;
        for (const int n : ns) {
            // Each n starts from the same state, so the next state must not depend on n.
            RandomState = state;
            const int result = RandomBelow(n);
            ASSERT_EQ(RandomState, expectedNext) << "state " << state;
            ASSERT_GE(result, 0);
            ASSERT_LT(result, n);
            const std::uint64_t scaled = std::uint64_t(n) * expectedNext;
            // The two bounds say result * 2^32 <= n * next < (result + 1) * 2^32. For n = 900 and
            // next = 134775814 the product 121298232600 lies between 28 * 2^32 and 29 * 2^32.
            ASSERT_LE(std::uint64_t(result) << 32, scaled) << "state " << state << " n " << n;
            ASSERT_GT((std::uint64_t(result) + 1) << 32, scaled) << "state " << state << " n " << n;
        }
    }
}

using ReseedFromClockTest = FakeClockTest;

TEST_F(ReseedFromClockTest, KeepsTheLowThirtyTwoBitsOfTheHighResolutionCount)
{
    UseHighResolutionCount(0x1234567890ABCDEFull);
    ReseedFromClock();
    EXPECT_EQ(RandomState, 0x90ABCDEFu);
    EXPECT_EQ(highResolutionReads(), 1);
    // The fallback must not be consulted when the first read succeeds.
    EXPECT_EQ(millisecondReads(), 0);
}

TEST_F(ReseedFromClockTest, FallsBackToTheMillisecondCountWhenTheHighResolutionReadFails)
{
    // A start value unlike the expected seed, so a reseed that did nothing would fail.
    RandomState = 777;
    UseMillisecondsOnly(0xCAFE1234u);
    ReseedFromClock();
    EXPECT_EQ(RandomState, 0xCAFE1234u);
    // The failed attempt counts as a read too.
    EXPECT_EQ(highResolutionReads(), 1);
    EXPECT_EQ(millisecondReads(), 1);
}

TEST_F(ReseedFromClockTest, RealClockMovesBetweenReseeds)
{
    drill::SetClockReadingsForTesting({});
    ReseedFromClock();
    const std::uint32_t first = RandomState;
    // Two reads in quick succession could return the same count, so the pause gives the clock time
    // to move on.
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ReseedFromClock();
    EXPECT_NE(RandomState, first);
}

} // namespace
