/*
 * Resolves a component by its type name at creation, then drives its enabled state from a count of
 * camera-view colliders in contact. The enter and exit handlers share that count and act only when
 * it moves between 0 and 1.
 */
#include "game/mechanisms/ActivatorTrigger.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Object.hpp"
#include "engine/physics/Collider2D.hpp"
#include "game/core/Tags.hpp"

namespace game {

SB_COMPONENT(ActivatorTrigger) {
    t.Field("target", &ActivatorTrigger::target);
    t.Field("component", &ActivatorTrigger::component);
}

void ActivatorTrigger::Awake() {
    // A script set beforehand takes precedence over the lookup by name.
    if (script || component.empty()) return;
    engine::Object* o = target ? target.Get() : &object();
    for (const auto& c : o->Components()) {
        // Walking up the base chain lets a base's name match a derived component; the first match
        // in component order is taken.
        for (const engine::TypeInfo* t = &c->type(); t; t = t->base) {
            if (t->name == component) {
                script = c.get();
                return;
            }
        }
    }
    engine::Log("ActivatorTrigger on \"" + object().name() + "\": no component \"" + component + "\" on \"" +
                o->name() + "\"");
}

bool ActivatorTrigger::IsCameraView(const engine::Collider2D& other) {
    const engine::Object& o = other.object();
    return o.CompareTag(Tags::MainCamera) || (o.Parent() && o.Parent()->CompareTag(Tags::MainCamera));
}

void ActivatorTrigger::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!IsCameraView(other)) return;
    if (++overlaps == 1)
        if (engine::Component* c = script.Get()) c->SetEnabled(true);
}

void ActivatorTrigger::OnTriggerExit2D(engine::Collider2D& other) {
    // An exit without a counted enter is ignored, so the count cannot go negative and the next
    // enter still reaches 1.
    if (!IsCameraView(other) || overlaps == 0) return;
    if (--overlaps == 0)
        if (engine::Component* c = script.Get()) c->SetEnabled(false);
}

} // namespace game
