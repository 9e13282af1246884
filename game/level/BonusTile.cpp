/*
 * A breakable block that shines at intervals and gives up one item when struck. Start joins the
 * shared debris pool, adds the tile to the live count and schedules the animation; OnDestroy gives
 * the pool and the count back. Bang draws and launches the item through the helpers of Bricks, so
 * these blocks and bonus map cells release items by the same rules.
 */
#include "game/level/BonusTile.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/World.hpp"
#include "game/core/SharedPools.hpp"
#include "game/effects/Scraps.hpp"
#include "game/items/Item.hpp"
#include "game/sound/SoundPlayer.hpp"
#include "game/sound/Sounds.hpp"

namespace game {

SB_COMPONENT(BonusTile) {
    t.Field("bonusType", &BonusTile::bonusType);
    t.Field("chanceForBonus", &BonusTile::chanceForBonus);
    t.Field("scrapsPrefab", &BonusTile::scrapsPrefab);
    t.Field("animStartTime", &BonusTile::animStartTime);
    t.Field("pauseBetween", &BonusTile::pauseBetween);
    t.Field("animClipLength", &BonusTile::animClipLength);
    t.Field("animTriggerName", &BonusTile::animTriggerName);
}

void BonusTile::Start() {
    // The pool belongs to its template and lives while any tile made from it does: a tile that starts
    // late joins it, and a tile that goes early does not take it from the others.
    if (!scrapsPrefab.empty()) scrapsPool_ = SharedPools<Scraps>::CreatePool(scrapsPrefab, 5);
    ++us_;
    counted_ = true;
    // With the default times the first shine comes after 5 + 0.1 / 0.7, about 5.14 seconds, and
    // then every 5.7. The length check also keeps the division away from zero.
    if (!animTriggerName.empty() && animClipLength > 0)
        InvokeRepeating([this] { PlayAnimation(); }, animStartTime + 0.1f / animClipLength,
                        animClipLength + pauseBetween, "PlayAnimation");
}

void BonusTile::OnDestroy() {
    // A tile destroyed before its Start was never counted, so it must not lower the total.
    if (counted_) --us_;
    counted_ = false;
    if (scrapsPool_) SharedPools<Scraps>::Release(scrapsPool_);
    scrapsPool_ = nullptr;
}

void BonusTile::PlayAnimation() {
    if (auto* a = GetComponent<engine::Animator>()) a->SetTrigger(animTriggerName);
}

bool BonusTile::Bang(engine::Vec2 hitPoint, engine::Vec2 hitVelocity) {
    if (broken_) return false;
    broken_ = true;
    if (Sounds::instance) SoundPlayer::PlaySound(Sounds::instance->bonusBlock);
    if (Scraps* s = scrapsPool_ ? scrapsPool_->Get(true) : nullptr) s->Bang(object().Position(), hitPoint, hitVelocity);
    // Only RANDOM is drawn; an authored type is released as it is.
    if (bonusType == BonusType::RANDOM) bonusType = Bricks::DrawBonus(chanceForBonus);
    if (Item* item = LevelCounters::CreateBonusItem(bonusType)) Bricks::LaunchFromBlock(*item, object().Position2(), hitPoint);
    world().Destroy(&object());
    return true;
}

} // namespace game
