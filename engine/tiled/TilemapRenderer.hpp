#pragma once
// Draws the cells of the Tilemap on the same object that the main camera can see.
#include <memory>
#include <vector>

#include "engine/render/Renderer2D.hpp"
#include "engine/render/Sprite.hpp"

namespace engine {

class Tilemap;

class TilemapRenderer : public Renderer2D {
public:
    Rect Bounds() const override;
    void Draw(DrawContext& ctx) override;
    void Awake() override;

private:
    const Sprite* SpriteOf(uint32_t gid);
    Tilemap* map_ = nullptr;
    std::vector<std::shared_ptr<Sprite>> sprites_; // by gid, made on first use
};

} // namespace engine
