#include "engine/core/Routine.hpp"

#include <exception>

#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"

namespace engine {

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    auto& p = h.promise();
    if (p.parent) {
        // A nested routine ended: its caller goes on at once.
        if (p.state) p.state->current = p.parent;
        return p.parent;
    }
    if (p.state) p.state->done = true;
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log(std::string("routine stopped by an exception: ") + e.what());
    } catch (...) {
        Log("routine stopped by an exception");
    }
    if (state) state->cancelled = true;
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
void SetWait(std::coroutine_handle<Routine::promise_type> h, WaitKind kind, double value, std::function<bool()> cond) {
    RoutineState* s = h.promise().state;
    if (!s) return;
    s->current = h;
    s->kind = kind;
    s->frame = Time::FrameCount();
    switch (kind) {
    case WaitKind::ScaledSeconds: s->until = Time::Now() + value; break;
    case WaitKind::RealSeconds: s->until = Time::UnscaledNow() + value; break;
    default: s->until = 0; break;
    }
    s->condition = std::move(cond);
}
} // namespace detail

} // namespace engine
