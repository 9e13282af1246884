#include "bench/AllocCount.hpp"

// The one replacement of operator new and delete in this program: the tests' counter.
#include "tests/AllocationCounter.hpp"

namespace bench {
uint64_t AllocationCount() {
    return static_cast<uint64_t>(engine::test::detail::allocations.load(std::memory_order_relaxed));
}
} // namespace bench
