#include "engine/render/RenderSystem.hpp"

#include <algorithm>

#include "engine/core/World.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Display.hpp"
#include "engine/render/DrawContext.hpp"
#include "engine/render/Renderer2D.hpp"
#include "engine/render/Sprite.hpp"

namespace engine {

RenderSystem& RenderSystem::Of(World& world) {
    return world.Service<RenderSystem>();
}

RenderSystem* RenderSystem::Find(World& world) {
    return world.FindService<RenderSystem>();
}

RenderSystem::RenderSystem(World& world) : world_(world) {
    world.AddSystem(Phase::Render, [this] {
        Render();
        if (present_)
            if (Display* d = Display::Get()) d->Present();
        // Once a new scene has drawn its first frame (and so taken the pictures it shows), the
        // pictures only the scene before it used are let go.
        if (world_.ActiveSceneId() != picturesScene_) {
            picturesScene_ = world_.ActiveSceneId();
            Sprite::ForgetUnused();
        }
    });
}

void RenderSystem::Add(Renderer2D* r) {
    if (r->slot_ >= 0) return;
    r->slot_ = int(renderers_.size());
    renderers_.push_back(r);
}

void RenderSystem::Remove(Renderer2D* r) {
    int i = r->slot_;
    if (i < 0 || size_t(i) >= renderers_.size() || renderers_[size_t(i)] != r) return;
    // Swap-remove: the list is unordered, the draw order is sorted each frame.
    renderers_[size_t(i)] = renderers_.back();
    renderers_[size_t(i)]->slot_ = i;
    renderers_.pop_back();
    r->slot_ = -1;
}

void RenderSystem::Add(Camera* c) {
    if (std::find(cameras_.begin(), cameras_.end(), c) == cameras_.end()) cameras_.push_back(c);
}

void RenderSystem::Remove(Camera* c) {
    std::erase(cameras_, c);
}

RenderSystem::OverlayId RenderSystem::AddOverlay(int order, std::function<void(DrawContext&)> draw) {
    OverlayId id = nextOverlay_++;
    if (drawing_) {
        addedWhileDrawing_.push_back({order, id, std::move(draw)});
        return id;
    }
    auto at = std::upper_bound(overlays_.begin(), overlays_.end(), order,
                               [](int o, const Overlay& e) { return o < e.order; });
    overlays_.insert(at, {order, id, std::move(draw)});
    return id;
}

void RenderSystem::RemoveOverlay(OverlayId id) {
    for (auto* list : {&overlays_, &addedWhileDrawing_})
        for (auto& o : *list)
            if (o.id == id) {
                if (drawing_) {
                    // Still being iterated: blank it now, compact after the frame.
                    o.draw = nullptr;
                    overlaysRemoved_ = true;
                } else {
                    list->erase(list->begin() + (&o - list->data()));
                }
                return;
            }
}

void RenderSystem::Render() {
    Display* d = Display::Get();
    if (!d) return;
    DrawContext& ctx = d->Context();
    Camera* cam = Camera::Main(world_);
    d->SetClearColor(cam ? cam->backgroundColor : Color::Black());
    d->Clear();
    visible_.clear();
    if (cam) {
        const Affine camView = cam->DrawnWorldToScreen();
        const float k = cam->PixelsPerUnit();
        ctx.SetView(camView);
        Rect view = cam->DrawnViewRect();
        for (Renderer2D* r : renderers_) {
            if (!r->enabled() || !r->object().activeInHierarchy()) continue;
            // Culled where it is drawn: a backdrop row shifted with the camera's picture shows
            // chunks whose place is beyond the view.
            const Vec2 shift = r->object().DrawShift();
            Rect drawn = r->Bounds();
            drawn.x += shift.x;
            drawn.y += shift.y;
            if (!drawn.Overlaps(view)) continue;
            visible_.push_back(
                {r->sortingLayer.index, r->sortingOrder, r->object().Position().z, r->CreationIndex(), r, shift});
        }
        std::sort(visible_.begin(), visible_.end(), [](const Item& a, const Item& b) {
            if (a.layer != b.layer) return a.layer < b.layer;
            if (a.order != b.order) return a.order < b.order;
            if (a.z != b.z) return a.z > b.z; // farther (higher z) first, so nearer draws over it
            return a.creation < b.creation;
        });
        // A renderer disabled or destroyed by another's Draw is skipped through its slot.
        // What moves in fixed steps is drawn between its last two steps (Object::SetInterpolated).
        bool shifted = false;
        for (const Item& it : visible_) {
            if (it.renderer->slot_ < 0) continue;
            const Vec2 shift = it.shift;
            if (shift.x != 0 || shift.y != 0) {
                Affine m = camView;
                m.tx += shift.x * k;
                m.ty -= shift.y * k;
                ctx.SetView(m);
                shifted = true;
            } else if (shifted) {
                ctx.SetView(camView);
                shifted = false;
            }
            it.renderer->Draw(ctx);
        }
        if (shifted) ctx.SetView(camView);
    }
    lastDrawn_ = int(visible_.size());
    drawing_ = true;
    for (size_t i = 0; i < overlays_.size(); ++i)
        if (overlays_[i].draw) overlays_[i].draw(ctx);
    drawing_ = false;
    if (overlaysRemoved_) {
        std::erase_if(overlays_, [](const Overlay& o) { return !o.draw; });
        std::erase_if(addedWhileDrawing_, [](const Overlay& o) { return !o.draw; });
        overlaysRemoved_ = false;
    }
    for (auto& o : addedWhileDrawing_) {
        auto at = std::upper_bound(overlays_.begin(), overlays_.end(), o.order,
                                   [](int x, const Overlay& e) { return x < e.order; });
        overlays_.insert(at, std::move(o));
    }
    addedWhileDrawing_.clear();
    ctx.Flush();
}

} // namespace engine
