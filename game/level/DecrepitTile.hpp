#pragma once
// A crumbling block object: cracks in stages while the hero stands on it (its first child's
// DecrepitTileTrigger reports that), shedding falling scraps, and vanishes after the last stage;
// a hit breaks it at once.
#include <functional>
#include <vector>

#include "engine/core/Assets.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Registry.hpp"
#include "game/level/Bricks.hpp"

namespace engine {
class Sprite;
}

namespace game {

/// The trigger area on top of a crumbling tile: calls onStayAboveEvent each physics step a body
/// tagged "Player" stays in it.
class DecrepitTileTrigger : public engine::Component {
public:
    std::function<void()> onStayAboveEvent;
    void OnTriggerStay2D(engine::Collider2D& other) override;
};

class DecrepitTile : public engine::Component, public IBreakableTile {
public:
    engine::TemplateRef scrapsPrefab;
    /// Seconds of standing per crack stage.
    float timeStayToImpact = 0.5f;
    float posXRange = 0.3f;
    /// Crack stages in order; after the last the tile vanishes.
    std::vector<engine::AssetRef<engine::Sprite>> spites;
    /// Falling scrap templates, used in turn (may be empty).
    std::vector<engine::TemplateRef> singleScrapPrefab;
    int currentSprite = -1;
    int currentIdxScrap = 0;
    float timeElapsed = 0;

    void OnStayAbove();
    bool Bang(engine::Vec2 hitPoint, engine::Vec2 hitVelocity) override;
    int GetExpaForBreak() const override { return 1; }
    bool Broken() const { return broken_; }

    void Awake() override;
    void OnDestroy() override;

private:
    void FallOfScrap();
    Pool<Scraps>* scrapsPool_ = nullptr;
    bool broken_ = false;
};

} // namespace game
