/*
 * Keeps a shield around the hero for a limited time and hurts living enemies that enter it.
 * Execute has to be called on a new effector: it shields the hero, starts Watch, sets self and
 * registers with PowerUps. Update advances timeElapsed, which Watch tests for the end and Update
 * tests for the start of the blinking. The hero's shielded flag is lifted by Watch at expiry and
 * by OnDestroy.
 */
#include "game/items/ShieldEffector.hpp"

#include "engine/core/Object.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/enemies/EnemyAI.hpp"
#include "game/hero/Health.hpp"
#include "game/hero/PlayerController.hpp"
#include "game/items/LevelCounters.hpp"
#include "game/items/PowerUps.hpp"

namespace game {

SB_COMPONENT(ShieldEffector) {
    t.Field("actionTime", &ShieldEffector::actionTime);
    t.Field("timeLeftBlink", &ShieldEffector::timeLeftBlink);
    t.Field("oneBlinkTime", &ShieldEffector::oneBlinkTime);
    t.Field("spriteRenderer", &ShieldEffector::spriteRenderer);
}

namespace {
constexpr float kWatchPeriod = 0.2f;
}

void ShieldEffector::Execute() {
    PlayerController* hero = LevelCounters::PlayerHero();
    target_ = hero;
    if (hero) {
        // Half the hero's growth puts the bubble at its middle: a growth of 2 gives an offset of
        // 1.
        yOffset_ = hero->growth * 0.5f;
        hero->SetShielded(true);
    }
    Follow();
    StartRoutine(Watch());
    self.Set(*this);
    PowerUps::Add(*this, [](engine::Component& e) { static_cast<ShieldEffector&>(e).End(); }, false);
}

void ShieldEffector::Follow() {
    if (PlayerController* hero = target_.Get()) {
        engine::Vec3 p = hero->object().Position();
        object().SetPosition(engine::Vec3(p.x, p.y + yOffset_, p.z));
    }
}

void ShieldEffector::Update() {
    timeElapsed += engine::Time::Delta();
    Follow();
    // With the defaults, blinking starts once timeElapsed reaches 8 of 10 seconds. Blink sets
    // isBlinking, which keeps later frames from starting another.
    if (!isBlinking && actionTime - timeElapsed <= timeLeftBlink) blink_ = StartRoutine(Blink());
}

void ShieldEffector::Refresh() {
    timeElapsed = 0;
    if (!isBlinking) return;
    // Blink never ends by itself, so it has to be stopped through its id, possibly while the
    // sprite is hidden; hence the SetEnabled below.
    if (blink_) StopRoutine(blink_);
    blink_ = 0;
    isBlinking = false;
    if (auto* s = spriteRenderer.Get()) s->SetEnabled(true);
}

engine::Routine ShieldEffector::Blink() {
    isBlinking = true;
    // The first turn hides the sprite at once, so the blink is visible from its start.
    bool shown = false;
    for (;;) {
        if (auto* s = spriteRenderer.Get()) s->SetEnabled(shown);
        shown = !shown;
        co_await engine::WaitSeconds(oneBlinkTime);
    }
}

engine::Routine ShieldEffector::Watch() {
    // timeElapsed is read afresh after each wait, so a Refresh extends this same loop. Expiry is
    // noticed up to about one period late.
    while (timeElapsed < actionTime)
        co_await engine::WaitSeconds(kWatchPeriod);
    self.Clear(*this);
    if (PlayerController* hero = target_.Get()) hero->SetShielded(false);
    world().Destroy(&object());
}

void ShieldEffector::OnTriggerEnter2D(engine::Collider2D& other) {
    engine::Object& o = other.object();
    if (!o.CompareTag("Enemy")) return;
    Health* h = o.GetComponent<Health>();
    // A dead enemy whose object is still there takes no more damage.
    if (!h || !h->IsAlive()) return;
    // An enemy takes the shield through its own hit rules (a boss may be hurt only in its own way).
    if (EnemyAI* enemy = o.GetComponent<EnemyAI>()) enemy->TakeHit(DamageKind::Shield, 1);
    else h->TakeDamage(1);
}

void ShieldEffector::OnDestroy() {
    // Destroyed from outside (death, teleport, a new scene) the shield's protection goes with it; the
    // hero's own invulnerability is left to whoever destroyed it.
    self.Clear(*this);
    if (PlayerController* hero = target_.Get()) hero->SetShielded(false);
}

void ShieldEffector::End() {
    self.Clear(*this);
    // The shielded flag is not touched here; OnDestroy lifts it when the object goes.
    if (!object().IsDestroying()) world().Destroy(&object());
}

} // namespace game
