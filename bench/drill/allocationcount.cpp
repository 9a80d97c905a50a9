// SPDX-License-Identifier: GPL-3.0-or-later
#include "allocationcount.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Relaxed order is enough, since only the total matters and no other data is published through it.
std::atomic<std::uint64_t> allocations{0};

// malloc may return null for zero bytes, which operator new would take for failure, so one byte is
// asked for. A failed attempt is counted too.
void *CountedAllocate(std::size_t size)
{
    allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size == 0 ? 1 : size);
}

} // namespace

std::uint64_t HeapAllocationCount()
{
    return allocations.load(std::memory_order_relaxed);
}

void *operator new(std::size_t size)
{
    if (void *block = CountedAllocate(size))
        return block;
    throw std::bad_alloc();
}

void *operator new[](std::size_t size)
{
    // The single-object form does the counting, so an array is counted once.
    return ::operator new(size);
}

void *operator new(std::size_t size, const std::nothrow_t &) noexcept
{
    return CountedAllocate(size);
}

void *operator new[](std::size_t size, const std::nothrow_t &) noexcept
{
    return CountedAllocate(size);
}

// Must pair with the malloc in CountedAllocate.
void operator delete(void *block) noexcept
{
    std::free(block);
}

void operator delete[](void *block) noexcept
{
    std::free(block);
}

void operator delete(void *block, std::size_t) noexcept
{
    std::free(block);
}

void operator delete[](void *block, std::size_t) noexcept
{
    std::free(block);
}
