/*
 * Resolves which sprite an object shows and gives its drawn rectangle, world box and draw call.
 * Two sources feed it: a sprite set at run time and the authored reference, with the run-time one
 * winning in GetSprite. Sizes flow from DrawnSize to LocalRect to Bounds, while Draw hands the raw
 * settings to DrawContext. Without a sprite the rectangles are empty and nothing is drawn.
 */
#include "engine/render/SpriteRenderer.hpp"

#include <algorithm>

#include "engine/core/Object.hpp"
#include "engine/render/DrawContext.hpp"

namespace engine {

void SpriteRenderer::SetSprite(std::shared_ptr<Sprite> s) {
    runtime_ = std::move(s);
    // A sprite known by path is kept as that path too, so that copies of the object show it.
    if (!runtime_)
        sprite = AssetRef<Sprite>();
    else if (runtime_->FromAsset())
        sprite = AssetRef<Sprite>(runtime_->Path());
}

void SpriteRenderer::SetSprite(const AssetRef<Sprite>& s) {
    Sprite::RegisterLoader();
    // GetSprite prefers runtime_, so one left here would hide the new reference.
    runtime_.reset();
    sprite = s;
}

Vec2 SpriteRenderer::DrawnSize() const {
    Sprite* s = GetSprite();
    if (!s) return {};
    return drawMode == SpriteDrawMode::Simple ? s->Size() : size;
}

Rect SpriteRenderer::LocalRect() const {
    Sprite* s = GetSprite();
    if (!s) return {};
    Vec2 sz = DrawnSize();
    Vec2 p = s->Pivot();
    Rect r{-p.x * sz.x, -p.y * sz.y, sz.x, sz.y};
    // Mirrors about the pivot, not the centre: width 2 with pivot x 0.25 spans -0.5 to 1.5, and
    // flipped -1.5 to 0.5.
    if (flipX) r.x = -(r.x + r.w);
    if (flipY) r.y = -(r.y + r.h);
    return r;
}

Rect SpriteRenderer::Bounds() const {
    Rect r = LocalRect();
    const Affine& m = object().WorldMatrix();
    // Rotation can make any corner the outermost, so all four are transformed before taking the
    // extremes.
    Vec2 c[4] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.w, r.y}), m.Apply({r.x, r.y + r.h}),
                 m.Apply({r.x + r.w, r.y + r.h})};
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (auto& p : c)
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    return {x0, y0, x1 - x0, y1 - y0};
}

void SpriteRenderer::Draw(DrawContext& ctx) {
    Sprite* s = GetSprite();
    if (!s) return;
    SpriteDrawOptions o;
    o.mode = drawMode;
    o.size = size;
    o.flipX = flipX;
    o.flipY = flipY;
    o.greyscale = material == SpriteMaterial::Greyscale;
    ctx.DrawSprite(*s, object().WorldMatrix(), color, o);
}

SB_COMPONENT(SpriteRenderer) {
    t.Base<Renderer2D>();
    t.Field("sprite", &SpriteRenderer::sprite);
    t.Field("flipX", &SpriteRenderer::flipX);
    t.Field("flipY", &SpriteRenderer::flipY);
    t.Field("drawMode", &SpriteRenderer::drawMode);
    t.Field("size", &SpriteRenderer::size);
    t.Field("material", &SpriteRenderer::material);
    Sprite::RegisterLoader();
}

} // namespace engine
