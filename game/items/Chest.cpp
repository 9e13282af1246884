/*
 * Opens the chest once and releases its coins over time. The trigger clears closed, starts the
 * Spray routine and reports the opening to LevelCounters, which Start asks on a later load to show
 * the chest as already open. Both paths finish in ShowOpen.
 */
#include "game/items/Chest.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/items/Coin.hpp"
#include "game/items/LevelCounters.hpp"
#include "game/sound/SoundPlayer.hpp"
#include "game/sound/Sounds.hpp"

namespace game {

SB_COMPONENT(Chest) {
    t.Field("spriteClosed", &Chest::spriteClosed);
    t.Field("boxCollider", &Chest::boxCollider);
    t.Field("animator", &Chest::animator);
    t.Field("openingClip", &Chest::openingClip);
    t.Field("coinPrefab", &Chest::coinPrefab);
    t.Field("coinAmountMin", &Chest::coinAmountMin);
    t.Field("coinAmountMax", &Chest::coinAmountMax);
    t.Field("timeBetweenEmission", &Chest::timeBetweenEmission);
    t.Field("cointRandAddSpeed", &Chest::cointRandAddSpeed);
    t.Field("emissionPoint", &Chest::emissionPoint);
}

void Chest::Start() {
    spriteRenderer_ = GetComponent<engine::SpriteRenderer>();
    engine::Vec3 p = object().Position();
    object().SetPosition(engine::Vec3(p.x, p.y, p.z + 1));
    // Added after the z shift, so the coins appear at the chest's new depth. It is worked out
    // once: a chest moved later would still spray from its old place.
    emissionPoint = emissionPoint + object().Position();
    if (LevelCounters::IsChestOpenInThisLevel()) {
        if (auto* c = boxCollider.Get()) c->SetEnabled(false);
        closed = false;
        ShowOpen();
    }
}

void Chest::ShowOpen() {
    // The animator is switched off first so that it cannot draw its own frame over the open
    // sprite.
    if (auto* a = animator.Get()) a->SetEnabled(false);
    if (spriteRenderer_ && !spriteClosed.path.empty()) spriteRenderer_->SetSprite(spriteClosed);
}

void Chest::OnTriggerEnter2D(engine::Collider2D& other) {
    // Only a body that moves in opens it: the ground it stands on overlaps it from the start.
    const engine::Rigidbody2D* body = other.attachedRigidbody();
    if (!closed || !body || body->bodyType == engine::BodyType2D::Static) return;
    // Cleared before the spray starts, so a second body entering while coins still fly out cannot
    // start another.
    closed = false;
    if (auto* c = boxCollider.Get()) c->SetEnabled(false);
    if (auto* a = animator.Get(); a && !openingClip.empty()) a->Play(openingClip);
    StartRoutine(Spray());
    if (Sounds::instance) {
        SoundPlayer::PlaySound(Sounds::instance->chest_open);
        SoundPlayer::PlaySound(Sounds::instance->coinsEmission);
    }
    LevelCounters::ChestGet();
}

engine::Routine Chest::Spray() {
    // The upper bound is exclusive: 50 and 100 give 50 to 99 coins. When the maximum is not above
    // the minimum, the count is exactly the minimum.
    int count =
        coinAmountMax > coinAmountMin ? engine::Random::Range(coinAmountMin, coinAmountMax) : coinAmountMin;
    float dx = 1;
    for (int i = 0; i < count && !coinPrefab.empty(); ++i) {
        engine::Object* o = world().Instantiate(coinPrefab, emissionPoint, 0);
        ++emitted_;
        if (Item* item = o ? o->GetComponent<Item>() : nullptr) {
            // The hit point swaps sides for each launched coin: with the emission point at x 10 it
            // is 11, then 9, then 11 again.
            engine::Vec2 hit{emissionPoint.x + dx, emissionPoint.y};
            item->startSpeed += engine::Random::Range(-cointRandAddSpeed, cointRandAddSpeed);
            item->Launch(emissionPoint.xy(), hit);
        }
        dx = -dx;
        // Spreads the coins over time: 50 coins at 0.05 seconds take at least 2.5 seconds. The
        // wait also follows the last coin, so the open sprite shows one interval after it.
        co_await engine::WaitSeconds(timeBetweenEmission);
    }
    ShowOpen();
}

} // namespace game
