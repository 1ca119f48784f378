/*
 * Replaces the program's global operator new and delete with malloc and free, adding one to a
 * shared atomic counter per call to new, which benchmarks read before and after their loops.
 */
#include "bench/AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace {
std::atomic<long long> g_allocations{0};
}

namespace Bench {
long long AllocationCount() {
    return g_allocations.load(std::memory_order_relaxed);
}
}  // namespace Bench

void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like exhausted memory here.
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
// GCC cannot see that the replaced operator new above is malloc-based.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop
