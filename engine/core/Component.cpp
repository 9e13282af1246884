/*
 * Delivers the callbacks that follow from switching a component on or off, and hands routines and
 * invokes to the world. SetEnabled sets each flag before the callback it records, so a callback
 * that calls SetEnabled again doesn't get the same delivery twice. The anchor ties handles to the
 * component's lifetime.
 */
#include "engine/core/Component.hpp"

#include "engine/core/World.hpp"

namespace engine {

Component::Component() : anchor_(std::make_shared<Anchor>()) { anchor_->target = this; }

Component::~Component() { anchor_->target = nullptr; }

World& Component::world() const { return object_->world(); }

bool Component::IsActiveAndEnabled() const {
    return enabled_ && !destroying_ && object_ && object_->activeInHierarchy();
}

// On an inactive object only enabled_ changes and no callback runs here.
void Component::SetEnabled(bool e) {
    if (enabled_ == e) return;
    enabled_ = e;
    if (!object_ || !object_->activeInHierarchy() || destroying_) return;
    if (e) {
        if (!awoken_) {
            if (world().leavingScene_ != World::kNoScene) world().TearDownLeavingScene();
            awoken_ = true;
            Awake();
        }
        // Awake may have disabled the component again, or toggled it so that OnEnable already ran;
        // both flags are therefore read afresh.
        if (!enableDelivered_ && enabled_) {
            enableDelivered_ = true;
            OnEnable();
            if (!started_) world().QueueStart(this);
        }
    } else if (enableDelivered_) {
        enableDelivered_ = false;
        OnDisable();
    }
}

// enabled_ isn't tested, so a disabled component on an active object can start one.
RoutineId Component::StartRoutine(Routine routine) {
    if (!object_ || !object_->activeInHierarchy() || destroying_) return 0;
    return world().StartRoutine(*this, std::move(routine));
}
void Component::StopRoutine(RoutineId id) {
    if (object_) world().StopRoutine(id);
}
void Component::StopAllRoutines() {
    if (object_) world().StopRoutines(*this);
}
void Component::Invoke(std::function<void()> fn, float delay, std::string name) {
    world().AddInvoke(*this, std::move(fn), delay, -1, std::move(name));
}
void Component::InvokeRepeating(std::function<void()> fn, float delay, float period, std::string name) {
    world().AddInvoke(*this, std::move(fn), delay, period, std::move(name));
}
void Component::CancelInvoke(std::string_view name) { world().CancelInvokes(*this, name); }
bool Component::IsInvoking(std::string_view name) const { return world().HasInvoke(*this, name); }

} // namespace engine
