#pragma once
// A picture (or a plain colour rectangle without a sprite) filling its rectangle.
// Simple stretches the sprite over the rectangle (fitted and centred with preserveAspect); Sliced
// keeps the sprite's nine-slice border at its 1x thickness in canvas units; Filled shows the left
// fillAmount of the picture (bars that fill), cropping rather than squashing it.
#include <memory>

#include "engine/core/Assets.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/ui/Graphic.hpp"

namespace engine {

enum class ImageType { Simple, Sliced, Filled };
enum class ImageMaterial { Normal, Greyscale };

class Image : public Graphic {
public:
    AssetRef<Sprite> sprite;
    ImageType imageType = ImageType::Simple;
    /// Filled: the shown fraction 0..1 from the left.
    float fillAmount = 1;
    bool preserveAspect = false;
    ImageMaterial material = ImageMaterial::Normal;

    /// The sprite shown (null: a colour rectangle).
    Sprite* GetSprite() const;
    /// Shows another sprite; null shows a colour rectangle.
    void SetSprite(std::shared_ptr<Sprite> s);
    void SetSprite(const AssetRef<Sprite>& s);
    void SetFillAmount(float f);
    void SetGreyscale(bool on) { material = on ? ImageMaterial::Greyscale : ImageMaterial::Normal; }
    /// Sizes the rectangle to the sprite's size in 1x pixels (keeping the anchors).
    void SetNativeSize();

    void Draw(DrawContext& ctx, const UiDrawArgs& args) override;

private:
    std::shared_ptr<Sprite> runtime_;
};

} // namespace engine

SB_ENUM_NAMES(engine::ImageType, "Simple", "Sliced", "Filled");
SB_ENUM_NAMES(engine::ImageMaterial, "Normal", "Greyscale");
