// SPDX-License-Identifier: GPL-3.0-or-later
#include "random.h"

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <time.h>
#ifdef __linux__
#include <sys/sysinfo.h>
#endif
#endif

namespace drill {

std::uint32_t RandomState = 0;

namespace {

constexpr std::uint32_t Multiplier = 134775813; // 0x08088405
constexpr std::uint32_t Increment = 1;

#ifdef _WIN32

bool PlatformHighResolution(std::uint64_t &count)
{
    LARGE_INTEGER reading;
    if (QueryPerformanceCounter(&reading) == 0)
        return false;
    count = static_cast<std::uint64_t>(reading.QuadPart);
    return true;
}

std::uint32_t PlatformMilliseconds()
{
    return GetTickCount();
}

#else

// The raw monotonic clock is not slewed by time adjustment, which keeps its
// low bits as jittery as a hardware counter's.
bool PlatformHighResolution(std::uint64_t &count)
{
    timespec now{};
#ifdef CLOCK_MONOTONIC_RAW
    const clockid_t clock = CLOCK_MONOTONIC_RAW;
#else
    const clockid_t clock = CLOCK_MONOTONIC;
#endif
    if (clock_gettime(clock, &now) != 0)
        return false;
    count = static_cast<std::uint64_t>(now.tv_sec) * 1'000'000'000u
            + static_cast<std::uint64_t>(now.tv_nsec);
    return true;
}

// Like GetTickCount, the milliseconds since system start, wrapping at 2^32.
std::uint32_t PlatformMilliseconds()
{
#ifdef CLOCK_BOOTTIME
    timespec now{};
    if (clock_gettime(CLOCK_BOOTTIME, &now) == 0) {
        const std::uint64_t ms = static_cast<std::uint64_t>(now.tv_sec) * 1000u
                                 + static_cast<std::uint64_t>(now.tv_nsec) / 1'000'000u;
        return static_cast<std::uint32_t>(ms);
    }
#endif
#ifdef __linux__
    struct sysinfo info{};
    if (sysinfo(&info) == 0)
        return static_cast<std::uint32_t>(static_cast<std::uint64_t>(info.uptime) * 1000u);
#endif
    return 0;
}

#endif

ClockReadings clockReadings;

bool ReadHighResolution(std::uint64_t &count)
{
    return clockReadings.highResolution ? clockReadings.highResolution(count)
                                        : PlatformHighResolution(count);
}

std::uint32_t ReadMilliseconds()
{
    return clockReadings.milliseconds ? clockReadings.milliseconds() : PlatformMilliseconds();
}

} // namespace

void ReseedFromClock()
{
    std::uint64_t count = 0;
    if (ReadHighResolution(count))
        RandomState = static_cast<std::uint32_t>(count);
    else
        RandomState = ReadMilliseconds();
}

int RandomBelow(int n)
{
    // Unsigned arithmetic: the state wraps modulo 2^32 by definition, and the
    // product of two 32-bit factors always fits in 64 bits.
    RandomState = RandomState * Multiplier + Increment;
    const std::uint64_t product = std::uint64_t{static_cast<std::uint32_t>(n)} * RandomState;
    return static_cast<int>(product >> 32);
}

void SetClockReadingsForTesting(ClockReadings readings)
{
    clockReadings = readings;
}

} // namespace drill
