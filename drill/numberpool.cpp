#include "numberpool.h"

namespace drill {

std::array<std::string, PoolSize> NumberPool;

} // namespace drill
