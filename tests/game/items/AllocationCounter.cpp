#include "tests/game/items/AllocationCounter.hpp"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<int> gCounting{0};
std::atomic<uint64_t> gAllocations{0};

void* CountedAlloc(std::size_t n) {
    if (gCounting.load(std::memory_order_relaxed) > 0) gAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(n ? n : 1);
}
} // namespace

// Every plain form is replaced, so allocation and release always pair (also under the sanitizer).
void* operator new(std::size_t n) {
    if (void* p = CountedAlloc(n)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    if (void* p = CountedAlloc(n)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    return CountedAlloc(n);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    return CountedAlloc(n);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}

namespace game::testing {

AllocationCounter::AllocationCounter() {
    start_ = gAllocations.load();
    ++gCounting;
}

uint64_t AllocationCounter::Stop() {
    if (running_) {
        count_ = gAllocations.load() - start_;
        --gCounting;
        running_ = false;
    }
    return count_;
}

} // namespace game::testing
