#pragma once
// The debug overlay: colliders (solid green, triggers yellow, one-way cyan), the rays cast recently
// (red when they hit) and the main camera's view, drawn over the world. F3 toggles it;
// --debug-draw starts with it on.
namespace engine {

class World;

class DebugOverlay {
public:
    /// Adds the overlay (and its F3 toggle) to the world's render system.
    static void Install(World& world, bool visible);
    static bool Visible();
    static void SetVisible(bool visible);
};

} // namespace engine
