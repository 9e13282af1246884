#pragma once
// Counts heap allocations of the whole benchmark program (operator new is replaced once, in
// AllocCount.cpp), so a benchmark can report allocations per frame.
#include <cstdint>

namespace bench {
/// Allocations made since the program started.
uint64_t AllocationCount();
} // namespace bench
