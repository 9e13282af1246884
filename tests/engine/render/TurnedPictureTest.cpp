// A large picture turned by a little, drawn by the software renderer (headless): the renderer's
// texture mapping overflows on big triangles and read outside the picture (the process crashed),
// so a large turned quad is drawn in pieces. The pieces must meet without a gap or an overlap:
// a half-transparent picture over black shows either as a line of another shade.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/World.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/DrawContext.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "tests/engine/render/RenderTestSupport.hpp"

namespace engine {
namespace {

struct TurnCase {
    float degrees;
    float scale; // of the 1900 x 900 picture, drawn at 64 px per unit
};

class TurnedPicture : public ::testing::TestWithParam<TurnCase> {};

TEST_P(TurnedPicture, DrawsWholeWithoutSeams) {
    const TurnCase c = GetParam();
    test::TestDisplay();
    static auto picture = Sprite::Solid("turned-picture", 1900, 900, Color::White());
    World w;
    auto* cam = w.CreateObject("Cam")->AddComponent<Camera>();
    cam->orthographicSize = test::OrthoFor64;
    cam->backgroundColor = Color::Black();
    auto* r = w.CreateObject("Picture")->AddComponent<SpriteRenderer>();
    r->SetSprite(picture);
    r->color = Color{1, 1, 1, 0.5f};
    // Centred on the view (the sprite's pivot is its bottom centre).
    r->object().SetLocalScale(Vec2{c.scale, c.scale});
    r->object().SetLocalRotation(c.degrees);
    const float half = 900.0f / 64 / 2 * c.scale;
    r->object().SetPosition(Vec2{half * std::sin(c.degrees * 3.14159265f / 180), -half * std::cos(c.degrees * 3.14159265f / 180)});
    for (int f = 0; f < 3; ++f)
        w.Frame(1 / 60.0f);
    const int pieces = test::TestDisplay().Context().Stats().triangles;
    test::Shot s("turned-" + std::to_string(int(c.degrees * 10)) + "-" + std::to_string(int(c.scale * 100)));
    const uint32_t centre = s.At(test::ScreenW / 2, test::ScreenH / 2);
    const int grey = int(centre & 0xff);
    EXPECT_NEAR(grey, 128, 2) << test::Hex(centre) << ": half of white over black";
    EXPECT_EQ(centre >> 16, centre & 0xff);
    // The picture covers the whole view: every pixel has the centre's shade.
    int off = 0;
    uint32_t first = centre;
    for (int y = 0; y < test::ScreenH; ++y)
        for (int x = 0; x < test::ScreenW; ++x)
            if (uint32_t p = s.At(x, y); p != centre) {
                if (!off) first = p;
                ++off;
            }
    EXPECT_EQ(off, 0) << "pixels of another shade (a seam), the first " << test::Hex(first) << "; triangles "
                      << pieces;
}

INSTANTIATE_TEST_SUITE_P(Turns, TurnedPicture,
                         ::testing::Values(TurnCase{0.4f, 0.5f}, TurnCase{1.6f, 0.5f}, TurnCase{3, 0.55f},
                                           TurnCase{1.6f, 0.8f}, TurnCase{10, 0.7f}, TurnCase{45, 1.2f}));

} // namespace
} // namespace engine
