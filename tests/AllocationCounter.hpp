#pragma once
// Counts heap allocations in a test program, so a test can show that steady frames allocate nothing.
// It replaces the global operator new and delete, which a program may do only once: include this
// header in one .cpp of a test program (a second one fails to link); other files of the same program
// define SB_ALLOCATION_COUNTER_ONLY before including it, for the counter without the replacement. Every form is replaced and all
// allocate with malloc, so allocation and release always pair, also under the address sanitizer.
#include <atomic>
#include <cstdlib>
#include <new>

namespace engine::test {

namespace detail {
// Allocations of every thread since the program started.
inline std::atomic<long> allocations{0};

inline void* Allocate(std::size_t n) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(n ? n : 1);
}

inline void* AllocateAligned(std::size_t n, std::align_val_t align) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    auto a = static_cast<std::size_t>(align);
    return std::aligned_alloc(a, (n + a - 1) / a * a);
}
} // namespace detail

/// Counts the allocations every thread makes from its making until Stop.
class AllocationCounter {
public:
    AllocationCounter() : start_(detail::allocations.load()) {}
    /// How many were made since it was made; the first call ends the count (later calls repeat it).
    long Stop() {
        if (end_ < 0) end_ = detail::allocations.load();
        return end_ - start_;
    }

private:
    long start_, end_ = -1;
};

} // namespace engine::test

#ifndef SB_ALLOCATION_COUNTER_ONLY
void* operator new(std::size_t n) {
    if (void* p = engine::test::detail::Allocate(n)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    if (void* p = engine::test::detail::Allocate(n)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    return engine::test::detail::Allocate(n);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    return engine::test::detail::Allocate(n);
}
void* operator new(std::size_t n, std::align_val_t a) {
    if (void* p = engine::test::detail::AllocateAligned(n, a)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n, std::align_val_t a) {
    if (void* p = engine::test::detail::AllocateAligned(n, a)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
    return engine::test::detail::AllocateAligned(n, a);
}
void* operator new[](std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
    return engine::test::detail::AllocateAligned(n, a);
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
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
#endif // SB_ALLOCATION_COUNTER_ONLY
