/*
 * Runs coroutines and delayed calls for the components of a world. Start lists a routine and runs
 * it to its first wait; Resume then goes over the list once per phase and continues those whose
 * wait is over. Stopping a routine or losing its owner only sets a cancelled flag; Compact later
 * destroys the marked coroutine frames, but not while a routine is running. Invokes live in a
 * separate list that RunInvokes checks against the scaled clock.
 */
#include "engine/core/Scheduler.hpp"

#include <algorithm>
#include <utility>

#include "engine/core/Object.hpp"
#include "engine/core/Time.hpp"

namespace engine {

RoutineId Scheduler::Start(Component& owner, Routine routine) {
    // An empty routine gives id 0, which no started routine has, as ids count from 1.
    if (!routine.Valid()) return 0;
    std::unique_ptr<RoutineState> state;
    if (spareRoutines_.empty()) {
        state = std::make_unique<RoutineState>();
    } else {
        state = std::move(spareRoutines_.back());
        spareRoutines_.pop_back();
        *state = RoutineState{};
    }
    state->root = state->current = routine.Release();
    state->root.promise().state = state.get();
    state->owner = &owner;
    state->id = nextRoutine_++;
    // This pointer stays good while the routine starts others: the vector may move, the state it
    // points to does not.
    RoutineState* raw = state.get();
    routines_.push_back(std::move(state));
    ResumeOne(*raw); // runs until its first wait
    return raw->id;
}

void Scheduler::ResumeOne(RoutineState& s) {
    s.kind = WaitKind::None;
    s.running = true;
    // While depth_ is above zero Compact does nothing, so a routine that stops itself does not
    // have its frame destroyed under it.
    ++depth_;
    s.current.resume();
    --depth_;
    s.running = false;
    if (s.error) std::rethrow_exception(std::exchange(s.error, nullptr));
}

void Scheduler::Stop(RoutineId id) {
    for (auto& r : routines_)
        if (r->id == id) r->cancelled = true;
}

void Scheduler::StopOwnedBy(const Component& owner) {
    for (auto& r : routines_)
        if (r->owner == &owner) r->cancelled = true;
}

void Scheduler::Resume(WaitKind phase, uint64_t fixedSteps) {
    // The count is taken first, so routines started during this pass are not resumed in it.
    size_t n = routines_.size();
    uint64_t frame = Time::FrameCount();
    for (size_t i = 0; i < n; ++i) {
        RoutineState& s = *routines_[i];
        if (s.done || s.cancelled || s.running) continue;
        bool ready = false;
        switch (s.kind) {
        case WaitKind::ScaledSeconds:
            // With s.frame at 7, a wait whose time is already up still holds until frame 8.
            ready = phase == WaitKind::NextFrame && frame > s.frame && Time::time_ >= s.until;
            break;
        case WaitKind::RealSeconds:
            ready = phase == WaitKind::NextFrame && frame > s.frame && Time::unscaledTime_ >= s.until;
            break;
        case WaitKind::NextFrame:
            ready = phase == WaitKind::NextFrame && frame > s.frame;
            break;
        case WaitKind::Until:
            ready = phase == WaitKind::NextFrame && s.condition && s.condition();
            break;
        case WaitKind::FixedStep:
            ready = phase == WaitKind::FixedStep && fixedSteps > s.fixedStep;
            break;
        case WaitKind::EndOfFrame:
            ready = phase == WaitKind::EndOfFrame;
            break;
        default:
            break;
        }
        if (ready) ResumeOne(s);
    }
    if (depth_ == 0) Compact();
}

void Scheduler::Compact() {
    if (depth_ > 0) return;
    size_t kept = 0;
    for (size_t i = 0; i < routines_.size(); ++i) {
        std::unique_ptr<RoutineState>& r = routines_[i];
        if (!r->running && (r->done || r->cancelled)) {
            if (r->root) r->root.destroy();
            // Emptied before the state becomes a spare, so the frame is not destroyed twice and
            // nothing captured by the condition is kept alive.
            r->root = {};
            r->condition = nullptr;
            spareRoutines_.push_back(std::move(r));
            continue;
        }
        if (kept != i) routines_[kept] = std::move(r);
        ++kept;
    }
    routines_.resize(kept);
}

void Scheduler::AddInvoke(Component& owner, std::function<void()> fn, float delay, float period,
                          std::string name) {
    invokes_.push_back({&owner, std::move(fn), Time::Now() + std::max(0.0f, delay), period, std::move(name)});
}

void Scheduler::CancelInvokes(const Component& owner, std::string_view name) {
    for (auto& i : invokes_)
        if (i.owner == &owner && (name.empty() || i.name == name)) i.cancelled = true;
}

bool Scheduler::HasInvoke(const Component& owner, std::string_view name) const {
    for (auto& i : invokes_)
        if (i.owner == &owner && !i.cancelled && (name.empty() || i.name == name)) return true;
    return false;
}

void Scheduler::RunInvokes() {
    size_t n = invokes_.size();
    for (size_t i = 0; i < n; ++i) {
        if (invokes_[i].cancelled || invokes_[i].owner->IsDestroying() || Time::time_ < invokes_[i].at) continue;
        auto fn = invokes_[i].fn; // the call may add invokes and move the vector
        // The next time counts from the due time, not from now, so a late call does not shift the
        // rhythm: due at 1.0 with period 0.5 and run at 1.2, it is next due at 1.5. One pass calls
        // an invoke at most once, however late it is.
        if (invokes_[i].period > 0)
            invokes_[i].at += std::max(invokes_[i].period, 1e-4f);
        else
            invokes_[i].cancelled = true;
        fn();
    }
    invokes_.erase(
        std::remove_if(invokes_.begin(), invokes_.end(), [](const Invoke& i) { return i.cancelled; }),
        invokes_.end());
}

void Scheduler::EndInactive() {
    for (auto& r : routines_)
        if (r->owner && !r->owner->object().activeInHierarchy() && !r->done) r->cancelled = true;
}

void Scheduler::ForgetDestroyed() {
    for (auto& r : routines_)
        if (r->owner && r->owner->IsDestroying()) r->cancelled = true;
    Compact();
    invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(),
                                  [](const Invoke& i) { return i.owner->IsDestroying(); }),
                   invokes_.end());
}

void Scheduler::EndOwnerless() {
    for (auto& r : routines_)
        if (!r->owner) r->cancelled = true;
    Compact();
}

void Scheduler::Clear() {
    for (auto& r : routines_)
        if (r->root) r->root.destroy();
    routines_.clear();
}

} // namespace engine
