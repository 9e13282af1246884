#include "engine/core/Routine.hpp"

#include <array>
#include <exception>
#include <mutex>
#include <new>
#include <vector>

#include <sanitizer/asan_interface.h>

#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"

namespace engine {

namespace {
// Freed routine frames by size class (64-byte steps up to 2 KiB), kept for the next routine of about
// that size. Never freed itself: frames may be released during static destruction. A kept block is
// poisoned for the address sanitizer, so a use after a routine's end is still reported.
class FramePool {
public:
    static constexpr std::size_t kStep = 64, kClasses = 32;
    static FramePool& Get() {
        static FramePool* pool = new FramePool;
        return *pool;
    }
    void* Take(std::size_t size) {
        const std::size_t c = Class(size);
        if (c >= kClasses) return ::operator new(size);
        {
            std::lock_guard lock(mutex_);
            if (!free_[c].empty()) {
                void* block = free_[c].back();
                free_[c].pop_back();
                ASAN_UNPOISON_MEMORY_REGION(block, (c + 1) * kStep);
                return block;
            }
        }
        return ::operator new((c + 1) * kStep);
    }
    void Give(void* block, std::size_t size) noexcept {
        const std::size_t c = Class(size);
        if (c >= kClasses) return ::operator delete(block);
        std::lock_guard lock(mutex_);
        try {
            free_[c].push_back(block);
            ASAN_POISON_MEMORY_REGION(block, (c + 1) * kStep);
        } catch (...) {
            ::operator delete(block);
        }
    }

private:
    static std::size_t Class(std::size_t size) { return size == 0 ? 0 : (size - 1) / kStep; }
    std::mutex mutex_;
    std::array<std::vector<void*>, kClasses> free_;
};
} // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    return FramePool::Get().Take(size);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    FramePool::Get().Give(frame, size);
}

std::coroutine_handle<>
Routine::promise_type::FinalAwaiter::await_suspend(std::coroutine_handle<promise_type> h) noexcept {
    auto& p = h.promise();
    if (p.state && p.state->error) return std::noop_coroutine(); // thrown: the callers stop too
    if (p.parent) {
        // A nested routine ended: its caller goes on at once.
        if (p.state) p.state->current = p.parent;
        return p.parent;
    }
    if (p.state) p.state->done = true;
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    // The routine ends here; its callers do not go on (see FinalAwaiter) and the world rethrows.
    if (state) {
        state->error = std::current_exception();
        state->cancelled = true;
    } else {
        throw;
    }
}

std::coroutine_handle<> Routine::await_suspend(std::coroutine_handle<promise_type> awaiting) noexcept {
    auto& child = h_.promise();
    child.parent = awaiting;
    child.state = awaiting.promise().state;
    if (child.state) {
        child.state->current = h_;
        child.state->kind = WaitKind::Child;
    }
    return h_;
}

namespace detail {
void SetWait(std::coroutine_handle<Routine::promise_type> h, WaitKind kind, double value,
             std::function<bool()> cond) {
    RoutineState* s = h.promise().state;
    if (!s) return;
    s->current = h;
    s->kind = kind;
    s->frame = Time::FrameCount();
    switch (kind) {
    case WaitKind::ScaledSeconds:
        s->until = Time::Now() + value;
        break;
    case WaitKind::RealSeconds:
        s->until = Time::UnscaledNow() + value;
        break;
    default:
        s->until = 0;
        break;
    }
    s->condition = std::move(cond);
}
} // namespace detail

} // namespace engine
