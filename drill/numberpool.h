// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string>

namespace drill {

inline constexpr int PoolSize = 900;
inline constexpr int CardCount = 15;

// The texts of the numbers 1 to PoolSize; entry k lives in slot k - 1. Empty
// until the first deal, released when the program ends.
extern std::array<std::string, PoolSize> NumberPool;

} // namespace drill
