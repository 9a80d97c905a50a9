// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// The number of global operator new calls so far in this program; the bench
// binary replaces operator new to count them.
std::uint64_t HeapAllocationCount();
