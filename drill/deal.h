// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "numberpool.h"

#include <array>
#include <string>

namespace drill {

using Deal = std::array<std::string, CardCount>;

// Refills NumberPool with 1 .. 900, reseeds from the clock, shuffles the pool
// and returns entries 1 to 15, card 1 first.
Deal DealNumbers();

} // namespace drill
