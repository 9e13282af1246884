/*
 * Draws physics shapes, recent rays and the camera's view as lines on the screen. Installing it
 * registers two callbacks on the world: a PreUpdate step that flips the visibility flag on F3, and
 * a render overlay that returns at once while the flag is off. When on, the overlay collects
 * shapes and rays anew for each picture and projects their world points through the main camera.
 */
#include "engine/app/DebugOverlay.hpp"

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/DrawContext.hpp"
#include "engine/render/RenderSystem.hpp"

namespace engine {

namespace {
// One flag for the process: Install overwrites it, and every installed overlay obeys it.
bool gVisible = false;
} // namespace

bool DebugOverlay::Visible() { return gVisible; }
void DebugOverlay::SetVisible(bool visible) { gVisible = visible; }

void DebugOverlay::Install(World& world, bool visible) {
    gVisible = visible;
    world.AddSystem(Phase::PreUpdate, [&world] {
        if (Input::Of(world).KeyPressed(SDL_SCANCODE_F3)) gVisible = !gVisible;
    });
    // Kept between frames so drawing the overlay does not allocate.
    auto shapes = std::make_shared<std::vector<PhysicsWorld::DebugShape>>();
    auto rays = std::make_shared<std::vector<PhysicsWorld::DebugRay>>();
    // The callback outlives this call, so it holds the two buffers by shared pointer; the world is
    // held by reference and must outlive the callback.
    RenderSystem::Of(world).AddOverlay(1000, [&world, shapes, rays](DrawContext& ctx) {
        if (!gVisible) return;
        // Looked up for each picture instead of being captured; without a camera or physics
        // nothing is drawn.
        Camera* cam = Camera::Main(world);
        PhysicsWorld* physics = PhysicsWorld::Find(world);
        if (!cam || !physics) return;
        auto toScreen = [cam](Vec2 p) { return cam->WorldToScreenPoint(p); };
        shapes->clear();
        physics->DebugShapes(*shapes);
        for (auto& s : *shapes) {
            // Trigger is tested first, so a shape that is both trigger and one-way shows yellow.
            Color c = s.trigger ? Color{1, 0.9f, 0.1f, 0.9f} : s.oneWay ? Color{0.2f, 0.9f, 1, 0.9f} : Color{0.2f, 1, 0.3f, 0.9f};
            switch (s.kind) {
            case PhysicsWorld::DebugShape::Kind::Polygon:
                // The modulo closes the outline: with 4 points the last line runs from 3 back to
                // 0.
                for (int i = 0; i < s.count; ++i)
                    ctx.DrawLineScreen(toScreen(s.points[size_t(i)]), toScreen(s.points[size_t((i + 1) % s.count)]), c, 1.5f);
                break;
            case PhysicsWorld::DebugShape::Kind::Edge:
                ctx.DrawLineScreen(toScreen(s.points[0]), toScreen(s.points[1]), c, 1.5f);
                break;
            case PhysicsWorld::DebugShape::Kind::Circle: {
                constexpr int kSides = 20;
                for (int i = 0; i < kSides; ++i) {
                    // Each side spans 18 degrees of the full turn. The points are computed in
                    // world units and then projected, so the circle follows the camera's scale.
                    float a0 = 6.2831853f * float(i) / kSides, a1 = 6.2831853f * float(i + 1) / kSides;
                    Vec2 p0 = s.center + Vec2{std::cos(a0), std::sin(a0)} * s.radius;
                    Vec2 p1 = s.center + Vec2{std::cos(a1), std::sin(a1)} * s.radius;
                    ctx.DrawLineScreen(toScreen(p0), toScreen(p1), c, 1.5f);
                }
                break;
            }
            }
        }
        rays->clear();
        physics->RecentRays(*rays);
        for (auto& r : *rays)
            ctx.DrawLineScreen(toScreen(r.origin), toScreen(r.end), r.hit ? Color{1, 0.2f, 0.2f, 1} : Color{1, 1, 1, 0.5f}, 1);
        Rect v = cam->ViewRect();
        // World y grows upward and screen y downward, so the view's top-left corner is at v.y +
        // v.h.
        Vec2 a = toScreen({v.x, v.y + v.h}), b = toScreen({v.x + v.w, v.y});
        // Pulled in by one on each side: corners (0, 0) and (1280, 720) give a rectangle at (1, 1)
        // of 1278 by 718, which keeps the border off the picture's very edge.
        ctx.DrawRectScreen({a.x + 1, a.y + 1, b.x - a.x - 2, b.y - a.y - 2}, Color{1, 0.4f, 1, 0.8f}, false, 2);
    });
}

} // namespace engine
