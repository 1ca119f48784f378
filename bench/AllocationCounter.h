#pragma once
// Heap allocations counted across the whole benchmark binary, so frame benchmarks can report how
// many allocations one frame makes.
#include <atomic>

namespace Bench {
long long AllocationCount();
}  // namespace Bench
