#pragma once
// The level camera's follower: moves the orthographic camera on the same object smoothly after its
// target (the hero) while keeping the whole view inside the level's area, walls the level in at the
// top, left and right with edge colliders (the bottom stays open: below it is death), and can shake.
// The area comes from the map properties cameraLeft, cameraRight, cameraBottom and cameraTop when
// the scene has them, else from `minBounds` / `maxBounds`. A view wider (or taller) than the area
// stays centred on it along that axis. The camera's place is the game's: it is worked out for the
// game's view (Camera::PlayViewRect), so the game plays the same at every window shape; the picture
// is moved on top of it (a draw offset) to frame the screen's own, wider or narrower, view.
#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Vector.hpp"

namespace engine {
class Camera;
}

namespace game {

class CameraFollow : public engine::Component {
public:
    // --- authored
    float smoothDampTime = 0.15f;     ///< seconds
    engine::Vec2 minBounds{-10, -10}; ///< lower-left corner of the level area (world units)
    engine::Vec2 maxBounds{10, 10};   ///< upper-right corner
    /// An object with an edge collider copied for each border; empty: a plain edge on "Solid".
    engine::TemplateRef borderPrefab;
    bool topBorder = true, leftBorder = true, rightBorder = true;
    /// Framing of the picture (zero: the hero centred, as the game's camera has it): where the
    /// view's centre sits from the hero, how far the view looks ahead of the way the hero last ran,
    /// the seconds it takes to swing round, and the hero's height kept clear of the safe area's bands.
    engine::Vec2 offset{0, 0};
    float lookAhead = 0;
    float lookAheadTime = 0.6f;
    float heroHeight = 1.6f;

    /// The follow's velocity, kept between frames; a reborn sets it to make the camera jump.
    engine::Vec3 smoothDampVelocity;

    /// What to follow; given by the level controller before this component starts.
    void SetTarget(engine::Object* target);
    engine::Object* Target() const { return target.Get(); }
    /// x and y clamped into the range the centre may take, z the camera's own depth.
    engine::Vec3 ClampPosition(engine::Vec3 position) const;
    /// Shakes the view by up to `range` units every physics step for `duration` scaled seconds,
    /// after waiting `wait` seconds.
    void Shake(float duration, float range, float wait);
    engine::Routine CoShake(float duration, float range, float wait);

    /// Camera x − the centre's lowest x (and the same for y).
    float DeltaX() const;
    float DeltaY() const;
    float ViewLeftBound() const;
    float ViewRightBound() const;
    float ViewBottomBound() const;
    float MaxHeightDistance() const { return levelMaxY - levelMinY; }
    /// The corners of the view scaled about its centre: a upper-left, b lower-right.
    void GetScreenArea(engine::Vec2& a, engine::Vec2& b, float scale) const;
    /// Half the game's view (the same at every window shape).
    float HalfWidth() const { return halfWidth; }
    float HalfHeight() const { return halfHeight; }
    /// The range of the camera's centre.
    engine::Rect CentreRange() const { return {levelMinX, levelMinY, levelMaxX - levelMinX, levelMaxY - levelMinY}; }

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

private:
    void ReadSceneBounds();
    /// Where the picture's centre goes for a hero drawn at `drawnAt`, less the game camera's target.
    engine::Vec2 PictureGap(engine::Vec2 drawnAt) const;
    /// How far the picture's centre must move up or down, from `centreY`, to keep a hero standing at
    /// `feetY` out of the safe area's bands (never past the bands below and above the level's area).
    float SafeShift(float centreY, float feetY) const;
    void BuildBorder(engine::Vec2 at, engine::Vec2 edge, const char* name);

    engine::Camera* camera = nullptr;
    engine::Handle<engine::Object> target;
    engine::Vec3 vecTarget;
    engine::Vec2 drawOffset, drawOffsetVelocity; // the picture's follow of the drawn hero, less the game's
    class SafeArea* safeArea = nullptr;
    float facing = 1, lastTargetX = 0, lookX = 0, lookXVelocity = 0;
    float levelMinX = 0, levelMinY = 0, levelMaxX = 0, levelMaxY = 0;
    float halfWidth = 0, halfHeight = 0;
};

} // namespace game
