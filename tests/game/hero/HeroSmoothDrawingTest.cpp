// The hero as the player sees it: physics steps every 0.02 s, frames come at the display's rate, and
// the hero and the camera are drawn between their last two steps, so a steady run moves the picture
// by the same distance every frame while the hero itself keeps stepping exactly as before.
#include <algorithm>
#include <cmath>

#include "engine/render/Camera.hpp"
#include "tests/game/hero/HeroScene.hpp"

namespace game::testing {
namespace {

constexpr float kRunSpeed = 6; // units per second, the default run speed

struct RateCase {
    int hz;
    float wobble; ///< units a frame the hero may shift on the screen once the camera has settled
};
void PrintTo(const RateCase& c, std::ostream* os) {
    *os << c.hz << "Hz";
}

class HeroSmoothDrawing : public HeroScene, public ::testing::WithParamInterface<RateCase> {
protected:
    engine::Vec2 DrawnHero() const { return Feet() + hero->object().DrawShift(); }
    engine::Vec2 DrawnCamera() {
        const engine::Camera* cam = engine::Camera::Main(w);
        return cam->DrawnViewRect().Center();
    }
};

TEST_P(HeroSmoothDrawing, ARunOnFlatGroundMovesThePictureEvenlyEveryFrame) {
    const float dt = 1.0f / static_cast<float>(GetParam().hz);
    Load("dev/run");
    Frames(20);
    ASSERT_TRUE(mover->isBelow());
    Press("right");
    // Full speed after 0.2 s; the camera leaves the area's left end and settles on the pace.
    for (float t = 0; t < 3; t += dt) Frame(dt);
    ASSERT_NEAR(hero->Velocity().x, kRunSpeed, 1e-4f);

    const float expected = kRunSpeed * dt;
    float heroMin = 1e9f, heroMax = -1e9f, camMin = 1e9f, camMax = -1e9f, rawMin = 1e9f, rawMax = -1e9f;
    float wobble = 0; // the largest change in a frame of where the hero is on the screen
    engine::Vec2 hero0 = DrawnHero(), cam0 = DrawnCamera(), raw0 = Feet();
    for (int i = 0; i < 60; ++i) {
        Frame(dt);
        const engine::Vec2 h = DrawnHero(), c = DrawnCamera(), r = Feet();
        heroMin = std::min(heroMin, h.x - hero0.x), heroMax = std::max(heroMax, h.x - hero0.x);
        camMin = std::min(camMin, c.x - cam0.x), camMax = std::max(camMax, c.x - cam0.x);
        rawMin = std::min(rawMin, r.x - raw0.x), rawMax = std::max(rawMax, r.x - raw0.x);
        EXPECT_NEAR(h.y, 2, 1e-3f) << "drawn on the ground, frame " << i;
        wobble = std::max(wobble, std::abs((h.x - c.x) - (hero0.x - cam0.x)));
        hero0 = h, cam0 = c, raw0 = r;
    }
    EXPECT_NEAR(heroMin, expected, expected * 0.02f) << "the drawn hero never lags a frame";
    EXPECT_NEAR(heroMax, expected, expected * 0.02f) << "nor jumps ahead";
    EXPECT_NEAR(camMin, expected, expected * 0.1f) << "the drawn camera follows as evenly";
    EXPECT_NEAR(camMax, expected, expected * 0.1f);
    // A camera following the stepped hero wobbles it on the screen by about ten times as much.
    EXPECT_LT(wobble, GetParam().wobble) << "the camera follows the drawn hero";
    // The hero itself still moves in whole physics steps: 0.12 units or nothing in a frame.
    EXPECT_GT(rawMax - rawMin, expected * 0.5f) << "the simulation is stepped as before";
    EXPECT_LE(rawMax, kRunSpeed * kStep * std::ceil(dt / kStep) + 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Rates, HeroSmoothDrawing, ::testing::Values(RateCase{30, 1e-3f}, RateCase{60, 2e-4f}, RateCase{120, 2e-4f},
                                                            RateCase{144, 2e-4f}),
                         [](const ::testing::TestParamInfo<RateCase>& i) { return std::to_string(i.param.hz) + "Hz"; });

} // namespace
} // namespace game::testing
