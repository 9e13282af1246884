#pragma once
// A treasure chest: the first body to enter its trigger opens it and it sprays coins (which do not
// count for the level's statistics). A chest opened in an earlier run stays open and gives nothing.
#include <string>

#include "engine/core/Assets.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Vector.hpp"

namespace engine {
class Animator;
class Sprite;
class SpriteRenderer;
} // namespace engine

namespace game {

class Chest : public engine::Component {
public:
    /// The sprite of the opened chest.
    engine::AssetRef<engine::Sprite> spriteClosed;
    engine::Handle<engine::Collider2D> boxCollider;
    engine::Handle<engine::Animator> animator;
    std::string openingClip = "opening";
    engine::TemplateRef coinPrefab;
    int coinAmountMin = 50;
    /// One more than the largest number of coins.
    int coinAmountMax = 100;
    float timeBetweenEmission = 0.05f;
    float cointRandAddSpeed = 2;
    /// Where the coins appear, relative to the chest (absolute once started).
    engine::Vec3 emissionPoint;
    bool closed = true;

    /// Coins made by the spray so far.
    int CoinsEmitted() const { return emitted_; }

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    engine::Routine Spray();
    void ShowOpen();
    engine::SpriteRenderer* spriteRenderer_ = nullptr;
    int emitted_ = 0;
};

} // namespace game
