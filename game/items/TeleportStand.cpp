/*
 * Turns the living hero's touch into the end of the level through two routines started in
 * OnTriggerEnter2D: ScrollFade dims the scroll, while WaitRoutine waits, puts the controls to
 * sleep and makes the hero disappear. The flag armed is the latch between them: a touch clears it
 * and Rearm sets it again. WaitRoutine calls Rearm when it sees a death or a changed reborn count
 * while the level is still being played.
 */
#include "game/items/TeleportStand.hpp"

#include "engine/core/Maths.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/hero/InputController.hpp"
#include "game/hero/PlayerController.hpp"
#include "game/level/GameMaster.hpp"
#include "game/sound/SoundPlayer.hpp"
#include "game/sound/Sounds.hpp"

namespace game {

SB_COMPONENT(TeleportStand) {
    t.Field("scroll", &TeleportStand::scroll);
    t.Field("boxCollider", &TeleportStand::boxCollider);
    t.Field("stand", &TeleportStand::stand);
    t.Field("activeSprite", &TeleportStand::activeSprite);
    t.Field("timeScrollActivation", &TeleportStand::timeScrollActivation);
    t.Field("scrollFadeTime", &TeleportStand::scrollFadeTime);
}

void TeleportStand::Awake() {
    trigger = boxCollider ? boxCollider.Get() : GetComponent<engine::BoxCollider2D>();
    // The authored picture is remembered here, before a touch replaces it, so that Rearm can put
    // it back.
    if (auto* s = stand.Get()) idleSprite = s->sprite;
}

void TeleportStand::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!armed) return;
    // The touching collider may sit on a child, so the hero is looked for on the object that owns
    // the rigidbody.
    engine::Object& body = other.attachedRigidbody() ? other.attachedRigidbody()->object() : other.object();
    auto* hero = body.GetComponent<PlayerController>();
    // Only the living hero ends the level.
    if (!hero || !hero->IsAlive()) return;
    if (GameMaster* gm = GameMaster::Instance; gm && gm->state() != GameMaster::State::Playing) return;
    armed = false;
    if (trigger) trigger->SetEnabled(false);
    if (auto* s = stand.Get(); s && !activeSprite.empty()) s->SetSprite(activeSprite);
    // The id is kept so that Rearm can stop a fade still under way.
    scrollRoutine = StartRoutine(ScrollFade());
    StartRoutine(WaitRoutine(hero));
    if (Sounds::instance) SoundPlayer::PlayMusic(Sounds::instance->levelComplete);
}

engine::Routine TeleportStand::ScrollFade() {
    float elapsed = 0;
    while (elapsed < scrollFadeTime) {
        elapsed += engine::Time::Delta();
        if (auto* s = scroll.Get())
            s->color.a = 1 - engine::Mathf::Clamp01(scrollFadeTime > 0 ? elapsed / scrollFadeTime : 1);
        co_await engine::NextFrame();
    }
    // Leaves the scroll fully hidden even when scrollFadeTime is 0 and the loop never ran.
    if (auto* s = scroll.Get()) s->color.a = 0;
}

engine::Routine TeleportStand::WaitRoutine(PlayerController* heroPtr) {
    engine::Handle<PlayerController> hero(heroPtr);
    GameMaster* gm = GameMaster::Instance;
    // A hero who dies and is reborn between two checks looks alive again; only the changed count
    // gives it away.
    const int reborns = gm ? gm->RebornCount() : 0;
    // A death or a reborn before the level completes undoes the touch.
    auto interrupted = [&] {
        PlayerController* h = hero.Get();
        GameMaster* now = GameMaster::Instance;
        return !h || !h->IsAlive() || (now && now->RebornCount() != reborns);
    };
    float elapsed = 0;
    while (elapsed < timeScrollActivation) {
        co_await engine::NextFrame();
        if (interrupted()) {
            // The controls have not been put to sleep yet, so only the stand itself is restored.
            Rearm();
            co_return;
        }
        elapsed += engine::Time::Delta();
    }
    if (InputController* input = InputController::instance) input->Sleep();
    hero->Disappear();
    // The fade-out completes the level; a death during it re-arms the stand instead.
    while (!GameMaster::Instance || GameMaster::Instance->state() == GameMaster::State::Playing) {
        co_await engine::NextFrame();
        if (interrupted()) {
            if (InputController* input = InputController::instance) input->SetEnabled(true);
            Rearm();
            co_return;
        }
    }
}

void TeleportStand::Rearm() {
    // The fade has to stop first, or its next step would overwrite the full alpha set below.
    if (scrollRoutine) StopRoutine(scrollRoutine);
    scrollRoutine = 0;
    // Set before the trigger is enabled, because OnTriggerEnter2D ignores an enter while armed is
    // false.
    armed = true;
    if (auto* s = scroll.Get()) s->color.a = 1;
    if (auto* s = stand.Get(); s && !idleSprite.empty()) s->SetSprite(idleSprite);
    // Enabling again sends an enter for a hero still standing inside.
    if (trigger) trigger->SetEnabled(true);
}

} // namespace game
