/*
 * Start and the timer in Update both go through SpawnObject, which keeps the newest copy in a
 * handle; Update reads that handle to decide whether the timer may run.
 */
#include "game/level/Spawn.hpp"

#include "engine/core/Object.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "game/effects/FadeIn.hpp"

namespace game {

SB_COMPONENT(Spawn) {
    t.Field("prefab", &Spawn::prefab);
    t.Field("everySeconds", &Spawn::everySeconds);
    t.Field("onlyAfterDead", &Spawn::onlyAfterDead);
    t.Field("spawnOnStart", &Spawn::spawnOnStart);
    t.Field("withFadeIn", &Spawn::withFadeIn);
    t.Method("SpawnObject", &Spawn::SpawnObject);
}

void Spawn::Start() {
    if (spawnOnStart) SpawnObject();
}

void Spawn::SpawnObject() {
    if (prefab.empty()) return;
    engine::Object* copy = world().Instantiate(prefab, object().Position(), object().Rotation());
    if (!copy) return;
    ++spawned_;
    spawnedObject = copy;
    // A copy made at the start appears as placed; one made by the timer fades in.
    if (withFadeIn && timeElapsed > 0)
        if (FadeIn* f = copy->GetComponent<FadeIn>()) f->Do(true);
}

void Spawn::Update() {
    // A copy that is already being destroyed counts as gone, so the timer runs again from that
    // moment.
    if (onlyAfterDead && spawnedObject.Get() && !spawnedObject->IsDestroying()) return;
    timeElapsed += engine::Time::Delta();
    if (timeElapsed >= everySeconds) {
        SpawnObject();
        // Cleared only after SpawnObject, which reads timeElapsed to tell a timed copy from the
        // first one. An attempt that made no copy also waits the full interval.
        timeElapsed = 0;
    }
}

} // namespace game
