#pragma once
// Code attached to one state of an animator (Animator::AddBehaviour): told when the state is
// entered, on every update of the animator while the state plays, and when the state is left.
namespace engine {

class Animator;

class StateBehaviour {
public:
    virtual ~StateBehaviour() = default;
    virtual void OnStateEnter(Animator& /*animator*/) {}
    /// After the state's time advanced and its pose was applied; not while the animator is disabled.
    virtual void OnStateUpdate(Animator& /*animator*/) {}
    virtual void OnStateExit(Animator& /*animator*/) {}
};

} // namespace engine
