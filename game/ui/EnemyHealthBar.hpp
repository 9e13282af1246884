#pragma once
// A bar over an enemy: hidden until its first hit, then its sprite's width is the share of hit points
// left; it always fills left to right whichever way the enemy faces.
#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"

namespace engine {
class SpriteRenderer;
}

namespace game {

class Health;

class EnemyHealthBar : public engine::Component {
public:
    /// Drawn in sized mode (its size is the bar's).
    engine::Handle<engine::SpriteRenderer> sprite;

    void Change(const Health& health);
    float MaxWidth() const { return maxWidth; }

    void Awake() override;
    void Update() override;

private:
    float maxWidth = 0;
};

} // namespace game
