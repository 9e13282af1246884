#include "tests/game/items/AllocationCounter.hpp"

// The program's replaced operator new is the tests' shared counting one.
#include "tests/AllocationCounter.hpp"

namespace game::testing {

AllocationCounter::AllocationCounter()
    : start_(static_cast<uint64_t>(engine::test::detail::allocations.load())) {}

uint64_t AllocationCounter::Stop() {
    if (running_) {
        count_ = static_cast<uint64_t>(engine::test::detail::allocations.load()) - start_;
        running_ = false;
    }
    return count_;
}

} // namespace game::testing
