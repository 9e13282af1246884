#pragma once
// Drawing of one World, in its Render phase: clear to the main camera's background, the world's
// renderers through the main camera (see Renderer2D for the order), then the overlays (UI canvases,
// the debug overlay) in ascending order, then present. Does nothing while no display is open.
// After the first frame of each scene it lets go of the pictures nothing refers to any more
// (Sprite::ForgetUnused): what only the scene before used, display or not.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Vector.hpp"

namespace engine {

class World;
class Camera;
class DrawContext;
class Renderer2D;

class RenderSystem {
public:
    /// The render system of `world`, made (and its Render system registered) on first use.
    static RenderSystem& Of(World& world);
    /// The render system of `world` if it has one (never makes one).
    static RenderSystem* Find(World& world);

    using OverlayId = uint64_t;
    /// Calls `draw` after the world each frame; lower orders first, equal orders in adding order.
    OverlayId AddOverlay(int order, std::function<void(DrawContext&)> draw);
    void RemoveOverlay(OverlayId id);

    /// Draws one frame now into the open display (without presenting). The Render phase does this
    /// and then presents.
    void Render();
    /// Whether the Render phase presents the frame (on by default).
    void SetPresent(bool present) { present_ = present; }

    /// Renderers drawn in the last frame (after culling).
    int LastDrawnCount() const { return lastDrawn_; }

    // --- used by renderers and cameras
    void Add(Renderer2D* r);
    void Remove(Renderer2D* r);
    void Add(Camera* c);
    void Remove(Camera* c);
    const std::vector<Camera*>& Cameras() const { return cameras_; }

    /// Made by the world as its service (use Of); registers the Render-phase system.
    explicit RenderSystem(World& world);
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

private:
    struct Item {
        int layer, order;
        float z;
        uint64_t creation;
        Renderer2D* renderer;
        Vec2 shift; // where it is drawn from its place (Object::DrawShift)
    };
    struct Overlay {
        int order;
        OverlayId id;
        std::function<void(DrawContext&)> draw;
    };
    World& world_;
    std::vector<Renderer2D*> renderers_;
    std::vector<Item> visible_;
    std::vector<Camera*> cameras_;
    std::vector<Overlay> overlays_, addedWhileDrawing_;
    bool drawing_ = false, overlaysRemoved_ = false;
    OverlayId nextOverlay_ = 1;
    bool present_ = true;
    int lastDrawn_ = 0;
    int picturesScene_ = -1; // the scene whose first frame last let go of unused pictures
};

} // namespace engine
