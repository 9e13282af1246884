/*
 * Placing and activating the object comes before the clip starts; from then on Update polls the
 * animator and ends the effect through the same OnEnd that a call by name reaches.
 */
#include "game/effects/EffectPlayer.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/World.hpp"

namespace game {

SB_COMPONENT(EffectPlayer) {
    t.Field("animator", &EffectPlayer::animator);
    t.Field("clipName", &EffectPlayer::clipName);
    t.Method("OnEnd", &EffectPlayer::OnEnd);
}

void EffectPlayer::Play(engine::Vec3 position) {
    object().SetPosition(position);
    object().SetActive(true);
    if (auto* a = animator.Get(); a && !clipName.empty()) a->Play(clipName, 0);
}

void EffectPlayer::OnEnd() {
    // Both routes can reach this for one effect, so an object already being destroyed is left
    // alone.
    if (!object().IsDestroying()) world().Destroy(&object());
}

void EffectPlayer::Update() {
    auto* a = animator.Get();
    if (a && !clipName.empty() && a->IsInState(clipName) && a->NormalizedTime() >= 1) OnEnd();
}

} // namespace game
