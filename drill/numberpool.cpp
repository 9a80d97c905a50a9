// SPDX-License-Identifier: GPL-3.0-or-later
#include "numberpool.h"

namespace drill {

std::array<std::string, PoolSize> NumberPool;

} // namespace drill
