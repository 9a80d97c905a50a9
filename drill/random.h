// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace drill {

// The generator's state: 0 at program start, replaced by ReseedFromClock and
// advanced by every draw.
extern std::uint32_t RandomState;

// RandomState := the low 32 bits of the high-resolution count, or the
// milliseconds since system start when that count cannot be read.
// On Windows the count is QueryPerformanceCounter and the fallback
// GetTickCount; elsewhere the count is the monotonic clock in nanoseconds and
// the fallback the boot-time clock in milliseconds.
void ReseedFromClock();

// One step of the linear congruential generator, then floor(n * state / 2^32):
// an integer in 0 .. n - 1. n must be at least 1.
int RandomBelow(int n);

// Test seam: replaces the two clock readings, so that a test can deal from a
// known seed and can make the high-resolution count fail. highResolution fills
// the count and returns false when it cannot be read. A nullptr member means
// the platform's own reading, so passing {} restores both. The program itself
// never calls this.
struct ClockReadings {
    bool (*highResolution)(std::uint64_t &count) = nullptr;
    std::uint32_t (*milliseconds)() = nullptr;
};
void SetClockReadingsForTesting(ClockReadings readings);

} // namespace drill
