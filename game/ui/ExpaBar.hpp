#pragma once
// The experience bar: fills (in 1/multiplier s, on game time) towards the points earned within the
// current hero level, flashes a glow while it moves, and levels the hero up when the fill reaches the
// end of the bar — one level per full bar, carrying the overshoot into the next.
#include <functional>

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Vector.hpp"

namespace engine {
class Image;
class RectTransform;
class Text;
} // namespace engine

namespace game {

class ExpaBar : public engine::Component {
public:
    engine::Handle<engine::Text> textExpa, textLevel;
    engine::Handle<engine::RectTransform> valueImage;
    engine::Handle<engine::Image> valueLight, iconLight;
    float multiplier = 2;
    /// Glow alpha change per second; the sign is the direction.
    float lighSpeed = 5;
    /// Degrees per second of the icon glow.
    float torqueIconLight = -12;

    /// The level-up step (none: the level controller's, else the profile is raised directly).
    std::function<void()> heroLevelUp;

    /// One hero level on the profile and the experience system alone (no controller to tell).
    static void RaiseProfileLevel();

    /// Animates to `expaPoints` earned within the current hero level.
    void Change(float expaPoints);

    float VisiblePoints() const { return visibleExpaPoints; }
    float ActualPoints() const { return actualExpaPoints; }
    float PointsToLevelUp() const { return expaPointsToLevelUp; }
    float GlowAlpha() const { return t; }
    bool Illumination() const { return illumination; }

    void Start() override;
    void Update() override;

private:
    void LevelUp();
    void Glow(float dt);
    void SetWidth();
    void PrintLevel();
    void PrintText();

    float speed = 0, actualExpaPoints = 0, visibleExpaPoints = 0, expaPointsToLevelUp = 1, maxWidth = 0, t = 0;
    bool illumination = false, started = false;
    engine::Vec2 sizeDelta{};
    engine::Color colorValueLight, colorIconLight;
};

} // namespace game
