#pragma once
// Counts heap allocations (operator new) of the whole test_game program while counting is on, so a
// test can show that a steady loop allocates nothing. The counting operator new is the shared one
// (tests/AllocationCounter.hpp), included once, in AllocationCounter.cpp.
#include <cstdint>

namespace game::testing {

/// Counts allocations between construction and Stop (or destruction).
class AllocationCounter {
public:
    AllocationCounter();
    ~AllocationCounter() { Stop(); }
    /// Allocations since construction (counting stops).
    uint64_t Stop();

private:
    uint64_t start_ = 0, count_ = 0;
    bool running_ = true;
};

} // namespace game::testing
