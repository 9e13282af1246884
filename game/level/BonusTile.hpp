#pragma once
// A bonus block object: shines now and then; when broken it plays its debris, releases an item
// (a coin, or for RANDOM sometimes a power-up) and is destroyed. Tiles of one debris template share
// one pool, kept while any of them lives.
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Registry.hpp"
#include "game/items/LevelCounters.hpp"
#include "game/level/Bricks.hpp"

namespace game {

class BonusTile : public engine::Component, public IBreakableTile {
public:
    BonusType bonusType = BonusType::RANDOM;
    int chanceForBonus = 15;
    engine::TemplateRef scrapsPrefab;
    float animStartTime = 5;
    float pauseBetween = 5;
    float animClipLength = 0.7f;
    std::string animTriggerName;

    /// Bonus tiles started and not yet destroyed.
    static int LiveCount() { return us_; }
    Pool<Scraps>* ScrapsPool() const { return scrapsPool_; }

    bool Bang(engine::Vec2 hitPoint, engine::Vec2 hitVelocity) override;
    int GetExpaForBreak() const override { return 2; }
    /// Sets the shine trigger.
    void PlayAnimation();

    void Start() override;
    void OnDestroy() override;

private:
    static inline int us_ = 0;
    Pool<Scraps>* scrapsPool_ = nullptr;
    bool counted_ = false, broken_ = false;
};

} // namespace game
