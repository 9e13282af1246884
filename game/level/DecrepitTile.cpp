/*
 * Wears a tile down while the hero stands on it, or breaks it at once when it is hit. The trigger
 * on the child object forwards physics steps to OnStayAbove(), which gathers time and walks
 * through the crack sprites, while Bang() skips the stages and uses pooled scraps. Both ways out
 * set broken_ before asking for the removal, so whichever comes first wins.
 */
#include "game/level/DecrepitTile.hpp"

#include "engine/core/Object.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/core/SharedPools.hpp"
#include "game/core/Tags.hpp"
#include "game/effects/Scraps.hpp"
#include "game/effects/SingleScrap.hpp"
#include "game/sound/SoundPlayer.hpp"
#include "game/sound/Sounds.hpp"

namespace game {

SB_COMPONENT(DecrepitTileTrigger) {}

SB_COMPONENT(DecrepitTile) {
    t.Field("scrapsPrefab", &DecrepitTile::scrapsPrefab);
    t.Field("timeStayToImpact", &DecrepitTile::timeStayToImpact);
    t.Field("posXRange", &DecrepitTile::posXRange);
    t.Field("spites", &DecrepitTile::spites);
    t.Field("singleScrapPrefab", &DecrepitTile::singleScrapPrefab);
}

void DecrepitTileTrigger::OnTriggerStay2D(engine::Collider2D& other) {
    if (onStayAboveEvent && other.object().CompareTag(Tags::Player)) onStayAboveEvent();
}

void DecrepitTile::Awake() {
    if (object().ChildCount() > 0)
        if (auto* trig = object().GetChild(0)->GetComponent<DecrepitTileTrigger>())
            trig->onStayAboveEvent = [this] { OnStayAbove(); };
    // The first crack comes early: with 0.5 s per stage the timer starts at 0.45 and needs about
    // 0.05 s more, while later stages take the full 0.5 s.
    timeElapsed = 0.9f * timeStayToImpact;
    if (!scrapsPrefab.empty()) scrapsPool_ = SharedPools<Scraps>::CreatePool(scrapsPrefab, 5);
}

void DecrepitTile::OnDestroy() {
    if (scrapsPool_) SharedPools<Scraps>::Release(scrapsPool_);
    scrapsPool_ = nullptr;
}

void DecrepitTile::OnStayAbove() {
    if (broken_) return;
    // The time is kept when the hero steps off, so short visits add up.
    timeElapsed += engine::Time::FixedDelta();
    if (timeElapsed < timeStayToImpact) return;
    // The index starts at -1, so with three sprites the stages show 0, 1 and 2 and the fourth
    // breaks the tile. With no sprites the first stage breaks it.
    ++currentSprite;
    if (currentSprite < static_cast<int>(spites.size())) {
        if (auto* r = GetComponent<engine::SpriteRenderer>())
            r->SetSprite(spites[static_cast<size_t>(currentSprite)]);
        timeElapsed = 0;
    } else {
        // Crumbled away: a hit arriving before the removal takes effect finds nothing to break.
        broken_ = true;
        world().Destroy(&object());
    }
    if (!singleScrapPrefab.empty()) FallOfScrap();
}

void DecrepitTile::FallOfScrap() {
    const auto& tmpl = singleScrapPrefab[static_cast<size_t>(currentIdxScrap)];
    // Two templates are used in the order 0, 1, 0, 1. The list must not be empty here, or the
    // index and the remainder fail; OnStayAbove() checks that.
    currentIdxScrap = (currentIdxScrap + 1) % static_cast<int>(singleScrapPrefab.size());
    engine::Vec3 p = object().Position();
    // From under the tile while it still stands: its collider's lower edge, wherever the tile's origin
    // sits (a centred tile's is 0.48 above it).
    float under = p.y - 0.48f;
    if (const auto* box = GetComponent<engine::BoxCollider2D>()) under = box->bounds().y;
    // On the breaking stage broken_ is already set, so the last scrap starts at the tile's origin
    // instead of its lower edge.
    float y = broken_ ? p.y : under;
    engine::Vec3 at{p.x + engine::Random::Range(-posXRange, posXRange), y, p.z};
    if (engine::Object* o = world().Instantiate(tmpl, at, 0))
        if (auto* s = o->GetComponent<SingleScrap>()) s->Bang(at);
    if (Sounds::instance) SoundPlayer::PlaySound(Sounds::instance->Crumbles());
}

bool DecrepitTile::Bang(engine::Vec2 hitPoint, engine::Vec2 hitVelocity) {
    if (broken_) return false;
    broken_ = true;
    if (Scraps* s = scrapsPool_ ? scrapsPool_->Get(true) : nullptr)
        s->Bang(object().Position(), hitPoint, hitVelocity);
    world().Destroy(&object());
    return true;
}

} // namespace game
