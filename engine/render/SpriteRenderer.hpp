#pragma once
// Draws a sprite at its object's transform (position, rotation, scale; a negative x scale mirrors),
// its pivot at the object's position. Authored fields: sprite (path), color, sortingLayer,
// sortingOrder, flipX, flipY, drawMode (Simple | Sliced | Tiled), size (world units, for Sliced and
// Tiled), material (Normal | Greyscale).
#include <memory>

#include "engine/core/Assets.hpp"
#include "engine/render/Renderer2D.hpp"
#include "engine/render/Sprite.hpp"

namespace engine {

enum class SpriteMaterial { Normal, Greyscale };

class SpriteRenderer : public Renderer2D {
public:
    AssetRef<Sprite> sprite;
    bool flipX = false, flipY = false;
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    /// Drawn size in world units for Sliced and Tiled (before the transform's scale).
    Vec2 size{1, 1};
    SpriteMaterial material = SpriteMaterial::Normal;

    /// The sprite drawn (null: draws nothing).
    Sprite* GetSprite() const { return runtime_ ? runtime_.get() : sprite.Get(); }
    /// Shows another sprite (a frame of an animation, a chest's open picture); null or an empty
    /// reference shows nothing. A sprite loaded by path also sets `sprite` to that path, so a copy
    /// of the object (World::Instantiate of a live object) shows it too.
    void SetSprite(std::shared_ptr<Sprite> s);
    void SetSprite(const AssetRef<Sprite>& s);

    /// Size as drawn in local world units, before the transform's scale: the sprite's size in
    /// Simple mode, `size` otherwise (zero without a sprite).
    Vec2 DrawnSize() const;
    /// The drawn rectangle in local units around the pivot (the object's origin).
    Rect LocalRect() const;
    /// World bounds: the transformed local rectangle's axis-aligned box.
    Rect Bounds() const override;
    void Draw(DrawContext& ctx) override;

private:
    std::shared_ptr<Sprite> runtime_;
};

} // namespace engine

SB_ENUM_NAMES(engine::SpriteDrawMode, "Simple", "Sliced", "Tiled");
SB_ENUM_NAMES(engine::SpriteMaterial, "Normal", "Greyscale");
