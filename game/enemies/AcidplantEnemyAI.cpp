/*
 * Idle time builds up in Update until Attack switches the animation; the animation then calls
 * Spit, which sets the animator back to 0 and creates the blob. Once the state is Dead, Update
 * does nothing but integrate a fall from velocity and gravity.
 */
#include "game/enemies/AcidplantEnemyAI.hpp"

#include "engine/core/Object.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "game/sound/SoundPlayer.hpp"

namespace game {

SB_COMPONENT(AcidplantEnemyAI) {
    t.Base<EnemyCollision>();
    t.Field("blobPrefab", &AcidplantEnemyAI::blobPrefab);
    t.Field("launchPosition", &AcidplantEnemyAI::launchPosition);
    t.Field("timeBetweenDrop", &AcidplantEnemyAI::timeBetweenDrop);
    t.Field("gravity", &AcidplantEnemyAI::gravity);
    t.Field("startFallingSpeed", &AcidplantEnemyAI::startFallingSpeed);
    t.Field("spitSound", &AcidplantEnemyAI::spitSound);
    t.Method("Spit", &AcidplantEnemyAI::Spit);
}

void AcidplantEnemyAI::Start() {
    // Set in advance and left alone by the living plant's methods, so the pop starts at full speed
    // on the first dead frame.
    velocity = {0, startFallingSpeed};
    Register(false);
    SetEnabled(false);
}

void AcidplantEnemyAI::Update() {
    if (state == State::Dead) {
        FallingDown();
        return;
    }
    if (state != State::Idle) return;
    timeElapsed += engine::Time::Delta();
    if (timeElapsed >= timeBetweenDrop) Attack();
}

void AcidplantEnemyAI::Attack() {
    if (state != State::Idle) return;
    SetAnimState(1);
    // The timer restarts when the mouth opens, not at the spit, so the length of the animation
    // does not stretch the interval.
    timeElapsed = 0;
}

void AcidplantEnemyAI::Spit() {
    // An attack animation still playing after death spits nothing.
    if (state != State::Idle) return;
    SetAnimState(0);
    SoundPlayer::PlaySound(spitSound);
    if (blobPrefab.empty()) return;
    engine::Vec3 p = object().Position();
    world().Instantiate(blobPrefab, engine::Vec3{p.x + launchPosition.x, p.y + launchPosition.y, p.z}, -90);
}

void AcidplantEnemyAI::FallingDown() {
    float dt = engine::Time::Delta();
    // From 10 units/s at -30 units/s² the rise lasts about 0.33 s before the plant starts to drop.
    velocity.y += gravity * dt;
    MoveBy(velocity * dt);
}

} // namespace game
