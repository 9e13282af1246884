#pragma once
// The world's scheduler: its routines (started, waiting, resumed in the phase of the frame their
// wait ends in) and its invokes (calls after a delay, once or every period). Routines end with
// their owner's deactivation or destruction; invokes with their owner's destruction. The world
// tells it when each of those happens and when each phase of the frame comes.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Routine.hpp"

namespace engine {

class Component;

class Scheduler {
public:
    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;
    ~Scheduler() { Clear(); }

    /// Starts `routine` for `owner` and runs it until its first wait (its error reaches the caller).
    RoutineId Start(Component& owner, Routine routine);
    void Stop(RoutineId id);
    void StopOwnedBy(const Component& owner);
    /// Resumes every routine whose wait ends in `phase` (NextFrame also ends waits for seconds and
    /// conditions); `fixedSteps` is the world's count of fixed steps so far. A routine's error
    /// reaches the caller.
    void Resume(WaitKind phase, uint64_t fixedSteps);
    size_t RoutineCount() const { return routines_.size(); }

    void AddInvoke(Component& owner, std::function<void()> fn, float delay, float period, std::string name);
    /// Cancels the owner's invokes of that name (every one of them for an empty name).
    void CancelInvokes(const Component& owner, std::string_view name);
    bool HasInvoke(const Component& owner, std::string_view name) const;
    /// Calls the invokes that are due, in the order they were added.
    void RunInvokes();

    /// Ends the routines of owners no longer active in the hierarchy.
    void EndInactive();
    /// Ends the routines and drops the invokes of owners being destroyed (before they are freed).
    void ForgetDestroyed();
    /// Ends routines that belong to no component.
    void EndOwnerless();
    /// Destroys every routine at once (the world goes).
    void Clear();

private:
    struct Invoke {
        Component* owner;
        std::function<void()> fn;
        double at;
        float period;
        std::string name;
        bool cancelled = false;
    };
    void ResumeOne(RoutineState& s);
    void Compact();

    std::vector<std::unique_ptr<RoutineState>> routines_;
    std::vector<std::unique_ptr<RoutineState>> spareRoutines_; // ended ones, reused by Start
    std::vector<Invoke> invokes_;
    RoutineId nextRoutine_ = 1;
    int depth_ = 0; // routines running inside routines
};

} // namespace engine
