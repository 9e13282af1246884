#pragma once
// An orthographic camera at its object's position (rotation and scale are not used). It shows
// 2 x orthographicSize world units of height across the whole drawable; the width follows the
// display's aspect. The main camera is the enabled camera on an object tagged "MainCamera", else the
// first enabled camera. Screen points are drawable pixels, origin top-left, y down.
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Vector.hpp"

namespace engine {

class World;

class Camera : public Component {
public:
    /// Half the visible height in world units.
    float orthographicSize = 5;
    /// What the screen is cleared to before the world is drawn.
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};

    /// The main camera of the current world (null if there is none).
    static Camera* Main();
    static Camera* Main(World& world);

    /// Width over height of the screen.
    float Aspect() const;
    /// Drawable size in pixels: the display's, or the project's reference resolution without one.
    static Vec2 ScreenSize();
    /// Pixels per world unit at this orthographic size.
    float PixelsPerUnit() const;
    Vec2 WorldToScreenPoint(Vec2 world) const;
    Vec2 ScreenToWorldPoint(Vec2 screen) const;
    /// The world rectangle on the screen: its width follows the window's shape.
    Rect ViewRect() const;
    /// Width over height of the game's own view: the project's reference resolution, whatever the
    /// window. What the game does by the view (switching enemies and lifts on) plays the same at
    /// every window shape.
    static float PlayAspect();
    /// The game's view: 2 x orthographicSize high and PlayAspect wide about the camera.
    Rect PlayViewRect() const;
    /// The transform from world units to screen pixels.
    Affine WorldToScreen() const;
    /// Where the picture is drawn from: the view moved by the object's draw shift (a smoothing that
    /// only the picture sees; the game's view is ViewRect).
    Rect DrawnViewRect() const;
    Affine DrawnWorldToScreen() const;

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
