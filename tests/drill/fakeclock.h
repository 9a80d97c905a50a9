// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

// Deals and reseeds from clock readings the test chooses; the platform's
// readings come back after every test, so that no test leaks a fake clock
// into the next one.
class FakeClockTest : public ::testing::Test {
protected:
    void TearDown() override;

    // The high-resolution count succeeds with this value.
    static void UseHighResolutionCount(std::uint64_t count);
    // The high-resolution count fails; the millisecond count gives this value.
    static void UseMillisecondsOnly(std::uint32_t milliseconds);

    static int highResolutionReads();
    static int millisecondReads();
};
