// Taps that miss the UI: which object of the world is under the pointer.
#include "engine/core/World.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Renderer2D.hpp"
#include "engine/ui/UiSystem.hpp"

namespace engine {

Object* UiSystem::DefaultWorldPick(Vec2 screen) {
    Camera* cam = Camera::Main(world_);
    if (!cam || World::Current() != &world_) return nullptr;
    // The camera measures the screen in its own size (the reference resolution without a display).
    Vec2 ui = ScreenSize(), camScreen = Camera::ScreenSize();
    if (ui.x <= 0 || ui.y <= 0) return nullptr;
    Vec2 p = cam->ScreenToWorldPoint({screen.x * camScreen.x / ui.x, screen.y * camScreen.y / ui.y});
    if (Physics2D::OverlapPointAll(p, hits_) == 0) return nullptr;
    // Several colliders under the point: the one whose picture is drawn on top.
    Object* best = nullptr;
    bool bestDrawn = false;
    int bestLayer = 0, bestOrder = 0;
    float bestZ = 0;
    for (Collider2D* c : hits_) {
        if (!c || !c->IsActiveAndEnabled()) continue;
        Object* o = &c->object();
        Renderer2D* r = o->GetComponent<Renderer2D>();
        if (!r) r = o->GetComponentInChildren<Renderer2D>();
        bool drawn = r && r->IsActiveAndEnabled();
        int layer = drawn ? r->SortingLayerIndex() : 0, order = drawn ? r->sortingOrder : 0;
        float z = drawn ? r->object().Position().z : 0;
        bool better = !best || (drawn && !bestDrawn) ||
                      (drawn == bestDrawn && (layer != bestLayer   ? layer > bestLayer
                                              : order != bestOrder ? order > bestOrder
                                                                   : z < bestZ));
        if (better) best = o, bestDrawn = drawn, bestLayer = layer, bestOrder = order, bestZ = z;
    }
    return best;
}

} // namespace engine
