#pragma once
// Base of pooled short-lived objects (debris, axes, effects): a pool makes copies once and hands
// out sleeping ones; an object puts itself back to sleep when its effect is over.
#include "engine/core/Component.hpp"

namespace game {

class PooledObject : public engine::Component {
public:
    /// True while the object is free to be handed out.
    bool sleep = true;

    /// Called once when the pool makes the copy: deactivates it.
    virtual void Initialization();
    /// Activates the object for use.
    virtual void WakeUp();
    /// Restarts an object that is still busy when the pool has no free copy (nothing by default).
    virtual void ForceWakeUp() {}
    /// Deactivates the object and gives it back to its pool.
    virtual void Sleep();
};

} // namespace game
