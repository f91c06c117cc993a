/*
 * Replaces the global new and delete and hooks Bullet's allocator, so that both go through one
 * malloc wrapper that adds to a shared counter. Frees are not counted, so the total never falls
 * and callers subtract two readings.
 */
#include "AllocationCount.h"

#include <LinearMath/btAlignedAllocator.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<long long> allocations{0};

void* counted(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which operator new would turn into bad_alloc.
    return std::malloc(size > 0 ? size : 1);
}

void* bulletAlloc(std::size_t size) { return counted(size); }
void bulletFree(void* p) { std::free(p); }

// Bullet allocates only once the benchmarks run, after this is in place.
const bool installed = [] {
    btAlignedAllocSetCustom(bulletAlloc, bulletFree);
    return true;
}();

}  // namespace

long long allocationCount() { return installed ? allocations.load(std::memory_order_relaxed) : 0; }

void* operator new(std::size_t size) {
    if (void* p = counted(size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
