#pragma once
// The trigger along the bottom of a bottomless pit: whatever can take damage and enters it dies at
// once. The hero goes through the level, so a hero who cannot be hurt at that moment (a blink, a
// shield) falls on and dies below the camera's bottom bound instead.
#include "engine/core/Component.hpp"

namespace game {

class Abyss : public engine::Component {
public:
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

} // namespace game
