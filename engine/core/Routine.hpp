#pragma once
// Routines: C++20 coroutines owned by a component and resumed by the world once per frame (or per
// physics step, or at the end of the frame). A routine function returns `Routine` and uses
// `co_await` on the waits below, or on another Routine to run it to its end first.
//
//   Routine Blink() { for (int i = 0; i < 3; ++i) { Show(false); co_await WaitSeconds(0.1f); ... } }
//   StartRoutine(Blink());
//
// Routines end when their object is deactivated or destroyed, and keep running while only their
// component is disabled. "Next frame" never resumes in the frame that started it; any seconds wait
// (also zero or negative) lasts at least until the next frame.
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

class Component;

enum class WaitKind : uint8_t {
    None,
    ScaledSeconds,
    RealSeconds,
    NextFrame,
    FixedStep,
    EndOfFrame,
    Until,
    Child
};

struct RoutineState;

class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;
        std::coroutine_handle<promise_type> parent;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        // Frames come from a pool of reused blocks, so starting routines in steady play allocates
        // nothing once blocks of that size have been used.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }
    Handle Release() { return std::exchange(h_, {}); }
    bool Valid() const { return bool(h_); }

    // Awaiting a routine runs it at once, inside the awaiting one, and resumes after its end.
    bool await_ready() const noexcept { return !h_ || h_.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> awaiting) noexcept;
    void await_resume() const noexcept {}

private:
    Handle h_;
};

/// Identifies a started routine for StopRoutine; 0 is none.
using RoutineId = uint64_t;

/// Book-keeping of one started routine (owned by the world's scheduler).
struct RoutineState {
    Routine::Handle root, current;
    Component* owner = nullptr;
    RoutineId id = 0;
    WaitKind kind = WaitKind::None;
    double until = 0;
    uint64_t frame = 0; // frame in which the wait began
    uint64_t fixedStep = 0;
    std::function<bool()> condition;
    // What the routine threw: the world rethrows it to whoever resumed the routine, as an error in
    // Update reaches the caller of the frame.
    std::exception_ptr error;
    bool running = false, cancelled = false, done = false;
};

namespace detail {
void SetWait(std::coroutine_handle<Routine::promise_type> h, WaitKind kind, double value,
             std::function<bool()> cond);
}

struct WaitBase {
    bool await_ready() const noexcept { return false; }
    void await_resume() const noexcept {}
};
/// Waits this many seconds of scaled time (never less than one frame; stops while the time scale is 0).
struct WaitSeconds : WaitBase {
    float seconds;
    explicit WaitSeconds(float s) : seconds(s) {}
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
        detail::SetWait(h, WaitKind::ScaledSeconds, seconds, {});
    }
};
/// Waits this many real seconds, whatever the time scale.
struct WaitRealSeconds : WaitBase {
    float seconds;
    explicit WaitRealSeconds(float s) : seconds(s) {}
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
        detail::SetWait(h, WaitKind::RealSeconds, seconds, {});
    }
};
/// Resumes in the update of the next frame.
struct NextFrame : WaitBase {
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
        detail::SetWait(h, WaitKind::NextFrame, 0, {});
    }
};
/// Resumes after the next physics step (none come while the time scale is 0).
struct NextFixedStep : WaitBase {
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
        detail::SetWait(h, WaitKind::FixedStep, 0, {});
    }
};
/// Resumes at the end of this frame, after drawing.
struct EndOfFrame : WaitBase {
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
        detail::SetWait(h, WaitKind::EndOfFrame, 0, {});
    }
};
/// Polls the condition once per frame (also at time scale 0) and resumes when it holds.
struct WaitUntil : WaitBase {
    std::function<bool()> condition;
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    bool await_ready() const { return condition(); }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) {
        detail::SetWait(h, WaitKind::Until, 0, std::move(condition));
    }
};

} // namespace engine
