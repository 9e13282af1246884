#include "engine/ui/Image.hpp"

#include <algorithm>

#include "engine/core/Registry.hpp"
#include "engine/render/DrawContext.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

Sprite* Image::GetSprite() const {
    if (runtime_) return runtime_.get();
    // An authored path loads through the sprite loader, which may not be installed yet.
    if (!sprite.empty() && !AssetCache<Sprite>::HasLoader()) Sprite::RegisterLoader();
    return sprite.Get();
}

void Image::SetSprite(std::shared_ptr<Sprite> s) {
    runtime_ = std::move(s);
    if (!runtime_) sprite = AssetRef<Sprite>();
}

void Image::SetSprite(const AssetRef<Sprite>& s) {
    sprite = s;
    runtime_.reset();
}

void Image::SetFillAmount(float f) {
    fillAmount = std::clamp(f, 0.0f, 1.0f);
}

void Image::SetNativeSize() {
    Sprite* s = GetSprite();
    RectTransform* rt = GetRect();
    if (!s || !rt) return;
    rt->SetSize(s->SizePixels());
}

void Image::Draw(DrawContext& ctx, const UiDrawArgs& args) {
    Color c = DrawColor(args.alpha);
    if (c.a <= 0) return;
    engine::Rect r = args.rect;
    Sprite* s = GetSprite();
    if (s && preserveAspect && imageType != ImageType::Sliced) {
        Vec2 sz = s->SizePixels();
        if (sz.x > 0 && sz.y > 0 && r.w > 0 && r.h > 0) {
            float k = std::min(r.w / sz.x, r.h / sz.y);
            Vec2 fit{sz.x * k, sz.y * k};
            r = {r.x + (r.w - fit.x) / 2, r.y + (r.h - fit.y) / 2, fit.x, fit.y};
        }
    }
    if (imageType == ImageType::Filled) {
        float f = std::clamp(fillAmount, 0.0f, 1.0f);
        if (f <= 0) return;
        if (!s) {
            ctx.DrawRectScreen({r.x, r.y, r.w * f, r.h}, c, true, 1, args.frame);
            return;
        }
        // Cropped, not squashed: the left part of the picture over the left part of the rectangle.
        Vertex2D v[4] = {{{r.x, r.y}, c, {0, 0}},
                         {{r.x + r.w * f, r.y}, c, {f, 0}},
                         {{r.x + r.w * f, r.y + r.h}, c, {f, 1}},
                         {{r.x, r.y + r.h}, c, {0, 1}}};
        static constexpr int quad[6] = {0, 1, 2, 0, 2, 3};
        if (material == ImageMaterial::Greyscale) {
            // The screen geometry call has no greyscale switch; the world one does, with an identity view.
            Affine saved = ctx.View();
            ctx.SetView({});
            ctx.DrawGeometry(v, quad, args.frame, s, true);
            ctx.SetView(saved);
        } else {
            ctx.DrawGeometryScreen(v, quad, s, args.frame);
        }
        return;
    }
    if (!s) {
        ctx.DrawRectScreen(r, c, true, 1, args.frame);
        return;
    }
    SpriteDrawOptions o;
    o.mode = imageType == ImageType::Sliced ? SpriteDrawMode::Sliced : SpriteDrawMode::Simple;
    o.greyscale = material == ImageMaterial::Greyscale;
    o.pixelScale = args.scale;
    ctx.DrawSpriteScreen(*s, r, c, o, args.frame);
}

SB_COMPONENT(Image) {
    t.Base<Graphic>();
    t.Field("sprite", &Image::sprite);
    // In a template "type" names the component, so the draw mode is authored as imageType.
    t.Field("imageType", &Image::imageType);
    t.Field("fillAmount", &Image::fillAmount);
    t.Field("preserveAspect", &Image::preserveAspect);
    t.Field("material", &Image::material);
    t.Method("SetNativeSize", &Image::SetNativeSize);
    t.Method("SetFillAmount", &Image::SetFillAmount);
    t.Method("SetGreyscale", &Image::SetGreyscale);
}

} // namespace engine
