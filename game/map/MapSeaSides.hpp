#pragma once
// The open sea beside a world map's picture, so that a screen wider than the picture (21:9) shows
// more sea rather than blank bars: two pictures of the world's sea ("sprites/maps/seaN.svg" for the
// map's world N) at the picture's left and right, behind it. On the map's object, beside its
// SpriteRenderer and MapManager.
#include "engine/core/Component.hpp"
#include "engine/core/Registry.hpp"

namespace game {

class MapSeaSides : public engine::Component {
public:
    void Start() override;
};

} // namespace game
