// SPDX-License-Identifier: GPL-3.0-or-later
#include "deal.h"

#include "random.h"

#include <charconv>
#include <cstddef>
#include <utility>

namespace drill {

namespace {

// Assigning from a stack buffer reuses each entry's own storage: every number
// text fits the string's inline buffer, so a deal allocates nothing.
void RefillPool()
{
    for (int k = 1; k <= PoolSize; ++k) {
        char digits[8];
        const auto [end, error] = std::to_chars(digits, digits + sizeof digits, k);
        (void)error; // three digits at most always fit
        NumberPool[static_cast<std::size_t>(k - 1)].assign(digits, end);
    }
}

// Every position swaps with a partner drawn from the whole pool, itself
// included; that is the deal's distribution, not an even shuffle. Exchanging
// the two texts leaves the pool exactly as taking one entry's number and
// writing its text into the other would.
void ShufflePool()
{
    for (int i = 1; i <= PoolSize; ++i) {
        const int j = RandomBelow(PoolSize) + 1;
        NumberPool[static_cast<std::size_t>(i - 1)].swap(NumberPool[static_cast<std::size_t>(j - 1)]);
    }
}

} // namespace

Deal DealNumbers()
{
    RefillPool();
    ReseedFromClock();
    ShufflePool();

    Deal dealt;
    for (std::size_t card = 0; card < dealt.size(); ++card)
        dealt[card] = NumberPool[card];
    return dealt;
}

} // namespace drill
