// One frame of game art through every drawing feature at once (tiles cut from a sheet, characters,
// a mirrored enemy, a greyscale chest, a tiled bridge, water, a marker, a sliced UI panel with
// outlined Cyrillic text), written to render-tests/scene.png for people to look at.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Assets.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/DrawContext.hpp"
#include "engine/render/MeshRenderer2D.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "tests/engine/render/RenderTestSupport.hpp"

namespace engine {
namespace {

// Builds a world with a camera, tiles, characters, items, a hand-made water mesh and an overlay
// callback, renders one frame and checks a few pixels of the screenshot. World positions map to
// the screen at 64 pixels per unit around (320, 180), and sprites stand on their bottom centre, so
// characters and chests at y = -1.8125 rest on the tops of tiles placed one unit lower. Everything
// must be in place before the single Frame call, which draws the scene and the overlay; the Shot
// taken afterwards reads the result.
TEST(ShowcaseTest, GameArtSceneDrawsEveryFeature) {
    StrictAssetsScope standIns(false); // stand-ins for broken files are what this shows
    test::TestDisplay();
    World w;
    Object* co = w.CreateObject("Main Camera");
    co->SetTag("MainCamera");
    auto* cam = co->AddComponent<Camera>();
    cam->orthographicSize = test::OrthoFor64;
    // The same colour as sky in the checks below: the bytes 8f and d3 divided by 255 come back
    // unchanged in the screenshot.
    cam->backgroundColor = Color{0x8f / 255.0f, 0xd3 / 255.0f, 1, 1};

    // Returns the renderer so that a caller can still change the draw mode, the material or the
    // object's scale.
    auto sprite = [&](const char* name, std::shared_ptr<Sprite> s, Vec2 pos, const char* layer) {
        Object* o = w.CreateObject(name);
        o->SetPosition(pos);
        auto* r = o->AddComponent<SpriteRenderer>();
        r->SetSprite(std::move(s));
        r->SetSortingLayerName(layer);
        return r;
    };
    for (int x = -5; x < 5; ++x) {
        sprite("Ground", Sprite::Region("sprites/tiles/world1.svg", {64, 0, 64, 64}), {x + 0.5f, -2.8125f},
               "Tiles");
        if (x >= 1)
            sprite("Soil", Sprite::Region("sprites/tiles/world1.svg", {64, 64, 64, 64}), {x + 0.5f, -3.8125f},
                   "Tiles");
    }
    auto* bridge = sprite("Bridge", Sprite::Load("sprites/items/bridge_plank.svg"), {-3.5f, 0.2f}, "Tiles");
    bridge->drawMode = SpriteDrawMode::Tiled;
    bridge->size = {3, 0.375f}; // one row of 24 px planks
    auto* hero =
        sprite("Hero", Sprite::Load("sprites/characters/rufo/idle_0.svg"), {-3.2f, -1.8125f}, "Player");
    auto* walker =
        sprite("Walker", Sprite::Load("sprites/characters/walker/walk_0.svg"), {2.5f, -1.8125f}, "Enemies");
    // A negative x scale mirrors the picture about its pivot, so the feet stay at x = 2.5.
    walker->object().SetLocalScale({-1, 1});
    sprite("Coin", Sprite::Load("sprites/items/coin_0.svg"), {-0.5f, 0.3f}, "Items");
    sprite("Chest", Sprite::Load("sprites/items/chest_closed.svg"), {-1.5f, -1.8125f}, "Items");
    sprite("GreyChest", Sprite::Load("sprites/items/chest_closed.svg"), {0.2f, -1.8125f}, "Items")->material =
        SpriteMaterial::Greyscale;
    sprite("Missing", Sprite::Load("sprites/items/no_such_picture.svg"), {4.2f, 0.3f}, "Items");

    // Water over the right part of the ground: a wavy top, clearer at the bottom.
    Object* wo = w.CreateObject("Water");
    wo->SetPosition(Vec2{1, -2.8125f});
    auto* water = wo->AddComponent<MeshRenderer2D>();
    water->SetSortingLayerName("Water");
    const int columns = 16;
    // Each step adds a bottom vertex, then a top one, so pair i has indices 2i and 2i + 1, with
    // colours in the same order. Sixteen columns need seventeen pairs.
    for (int i = 0; i <= columns; ++i) {
        float x = 4.0f * float(i) / columns;
        water->vertices.push_back({x, 0});
        water->vertices.push_back({x, 1.3f + 0.1f * std::sin(x * 3)});
        water->colors.push_back({0.1f, 0.3f, 0.8f, 0.75f});
        water->colors.push_back({0.4f, 0.7f, 1, 0.5f});
    }
    for (int i = 0; i < columns; ++i) {
        int a = 2 * i;
        // Two triangles join this pair to the next: for i = 0 they are 0, 1, 3 and 0, 3, 2.
        for (int k : {a, a + 1, a + 3, a, a + 3, a + 2})
            water->indices.push_back(k);
    }

    auto panel = Sprite::Load("sprites/ui/panel.svg");
    // The callback holds panel and hero by reference, so both must live until Frame has run.
    RenderSystem::Of(w).AddOverlay(0, [&](DrawContext& ctx) {
        SpriteDrawOptions o;
        o.mode = SpriteDrawMode::Sliced;
        o.pixelScale = 0.5f;
        ctx.DrawSpriteScreen(*panel, {400, 12, 228, 72}, Color::White(), o);
        TextStyle st;
        st.size = 22;
        st.color = Color{1, 0.82f, 0.25f, 1};
        st.outlineWidth = 2;
        st.outlineColor = Color{0.36f, 0.23f, 0.12f, 1};
        st.shadow = true;
        st.alignH = TextAlignH::Center;
        st.alignV = TextAlignV::Middle;
        ctx.DrawTextScreen(Font::Default(), "Монеты: 12\nCoins: 12", {400, 12, 228, 72}, st);
        ctx.DrawText(Font::Default(), "Rufo", hero->object().Position2() + Vec2{0, 2.2f},
                     TextStyle{.size = 16,
                               .color = Color::Black(),
                               .alignH = TextAlignH::Center,
                               .alignV = TextAlignV::Bottom});
    });
    w.Frame(1 / 60.0f);
    test::Shot s("scene");
    const uint32_t sky = 0x8fd3ff;
    // World to screen pixels, with y flipped: the hero's check point (-3.2, -0.8125) becomes (115,
    // 232).
    auto px = [](Vec2 p) { return std::pair<int, int>{int(320 + 64 * p.x), int(180 - 64 * p.y)}; };
    auto [hx, hy] = px(hero->object().Position2() + Vec2{0, 1});
    EXPECT_NE(s.At(hx, hy), sky) << "the hero is drawn";
    auto [mx, my] = px({4.2f, 0.6f});
    EXPECT_EQ(s.At(mx - 20, my), 0xff00ffu) << "the missing picture shows as a marker";
    // The pixel at (420, 48) stands for the panel's fill; the counted box keeps off the panel's
    // outer edge.
    EXPECT_GT(s.CountNot(s.At(420, 48), 420, 20, 610, 76), 300) << "text inside the panel";
    EXPECT_EQ(s.At(5, 5), sky);
    uint32_t below = s.At(px({3, -2.7f}).first, px({3, -2.7f}).second);
    EXPECT_GT(below & 0xff, (below >> 16) & 0xff) << "water tints the ground blue: " << test::Hex(below);
}

} // namespace
} // namespace engine
