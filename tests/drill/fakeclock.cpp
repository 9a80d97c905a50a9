// SPDX-License-Identifier: GPL-3.0-or-later
#include "fakeclock.h"

#include "drill/random.h"

namespace {

// Feeds chosen clock readings to the generator through plain functions, which is why the values
// and read counters are file-level variables and not fixture members. A test calls one of the Use
// methods before it deals or reseeds; that sets the value, clears the counters and installs the
// matching pair of functions.
std::uint64_t fakeCount = 0;
std::uint32_t fakeMilliseconds = 0;
int highResolutionReadCount = 0;
int millisecondReadCount = 0;

bool SucceedingCount(std::uint64_t &count)
{
    ++highResolutionReadCount;
    count = fakeCount;
    return true;
}

bool FailingCount(std::uint64_t &count)
{
    ++highResolutionReadCount;
    count = 0xBADBADBADBADull; // must not leak into the seed
    return false;
}

std::uint32_t FakeMilliseconds()
{
    ++millisecondReadCount;
    return fakeMilliseconds;
}

void ResetReadCounts()
{
    highResolutionReadCount = 0;
    millisecondReadCount = 0;
}

} // namespace

void FakeClockTest::TearDown()
{
    // An empty set of readings brings the platform's clock back.
    drill::SetClockReadingsForTesting({});
}

void FakeClockTest::UseHighResolutionCount(std::uint64_t count)
{
    fakeCount = count;
    fakeMilliseconds = 0xFEEDu; // must not be read
    ResetReadCounts();
    drill::SetClockReadingsForTesting({&SucceedingCount, &FakeMilliseconds});
}

void FakeClockTest::UseMillisecondsOnly(std::uint32_t milliseconds)
{
    fakeMilliseconds = milliseconds;
    // fakeCount may stay stale here, since FailingCount does not read it.
    ResetReadCounts();
    drill::SetClockReadingsForTesting({&FailingCount, &FakeMilliseconds});
}

int FakeClockTest::highResolutionReads()
{
    return highResolutionReadCount;
}

int FakeClockTest::millisecondReads()
{
    return millisecondReadCount;
}
