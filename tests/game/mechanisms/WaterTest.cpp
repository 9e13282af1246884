// Water met by the real hero and by a falling crate: slowing on the way in, everything given back
// exactly on the way out, one splash per entry, and the surface moving where something went through.
#include <cmath>

#include "engine/core/Object.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/mechanisms/LumoWater2D.hpp"
#include "tests/game/items/HeroItemsScene.hpp"

namespace game::testing {
namespace {

using engine::Vec2;

class Water : public HeroItemsScene {
protected:
    /// A pool from x 10 to 16, y 2 to 4, standing on the ground.
    void LoadPool(Vec2 heroAt = {3, kGroundTop}) {
        // The position is the pool's lower left corner: 10 plus the width of 6 ends it at 16. The
        // overrides have to be placed before Load builds the scene.
        Place("mechanisms/water", {10, kGroundTop},
              {{{"name", "width"}, {"type", "float"}, {"value", 6}},
               {{"name", "height"}, {"type", "float"}, {"value", 2}}});
        Load(heroAt);
        water = w.FindObjectOfType<LumoWater2D>();
        ASSERT_NE(water, nullptr);
    }
    /// A dynamic crate with a picture, let go at `at`.
    engine::Rigidbody2D* Crate(Vec2 at) {
        // Made directly in the running world, so LoadPool has to come first. The gravity scale of
        // 1, the drag of 0.05 and the order of 7 set here are the values the crate test expects
        // back after each dip.
        engine::Object* o = w.CreateObject("Crate");
        o->SetLayer(engine::Project::LayerIndex("Items"));
        o->SetPosition(at);
        auto* body = o->AddComponent<engine::Rigidbody2D>();
        body->SetGravityScale(1);
        body->SetAngularDrag(0.05f);
        o->AddComponent<engine::BoxCollider2D>()->SetSize({0.5f, 0.5f});
        auto* sprite = o->AddComponent<engine::SpriteRenderer>();
        sprite->sprite = engine::AssetRef<engine::Sprite>("sprites/items/chest_closed.svg");
        sprite->SetSortingLayerName("Items");
        sprite->sortingOrder = 7;
        return body;
    }
    LumoWater2D* water = nullptr;
};

TEST_F(Water, TheHeroIsSlowedAndDrawnBehindTheSurfaceInsideAndGivenBackOutside) {
    LoadPool();
    // Speed, jump force and drawing order are read while the hero is still dry. The later checks
    // compare with these, so the test does not depend on the hero's tuned numbers.
    const float run = hero->MoveSpeed();
    const float jump = hero->JumpForce();
    engine::SpriteRenderer* look = hero->Sprites().front();
    const int layer = look->SortingLayerIndex(), order = look->sortingOrder;
    // Right stays held for the rest of the test, which carries the hero in at x 10 and out past x
    // 16.
    Press("right");
    int guard = 0;
    while (!water->HeroInside() && ++guard < 300)
        Frame();
    ASSERT_TRUE(water->HeroInside());
    EXPECT_FLOAT_EQ(hero->MoveSpeed(), run * water->slowMultiplier);
    EXPECT_FLOAT_EQ(hero->JumpForce(), jump * water->slowMultiplier);
    EXPECT_EQ(look->SortingLayerIndex(), water->sortingLayer.index);
    EXPECT_EQ(look->sortingOrder, water->sortingOrder - 1) << "one order below the surface";
    // The move speed changes on entry, but the velocity is given half a second to settle at it
    // before it is compared.
    Seconds(0.5f);
    EXPECT_NEAR(hero->Velocity().x, run * water->slowMultiplier, 1e-3f) << "wading";
    // The guard carries on from the first loop, so 900 bounds the frames of both loops together.
    while (water->HeroInside() && ++guard < 900)
        Frame();
    ASSERT_FALSE(water->HeroInside()) << "walked out on the far side";
    EXPECT_FLOAT_EQ(hero->MoveSpeed(), run);
    EXPECT_FLOAT_EQ(hero->JumpForce(), jump);
    EXPECT_EQ(look->SortingLayerIndex(), layer);
    EXPECT_EQ(look->sortingOrder, order);
    EXPECT_EQ(water->SplashCount(), 0) << "walking in from the side is no drop from above";
}

TEST_F(Water, ACrateIsSlowedOnceEachTimeItFallsInAndGivenBackExactlyEachTimeItLeaves) {
    LoadPool();
    // Above the middle of the pool and four units over its surface at y 4, so the crate falls in
    // from above.
    engine::Rigidbody2D* crate = Crate({13, 8});
    auto* sprite = crate->object().GetComponent<engine::SpriteRenderer>();
    const int layer = sprite->SortingLayerIndex();
    // The second round shows whether the first one gave everything back: a factor left in place
    // would be applied on top of itself and miss the same expected values.
    for (int entry = 1; entry <= 2; ++entry) {
        SCOPED_TRACE(entry == 1 ? "first entry" : "second entry");
        int guard = 0;
        while (water->BodiesInside() == 0 && ++guard < 300)
            Frame();
        ASSERT_EQ(water->BodiesInside(), 1);
        // The crate's own scale is 1, so one application gives exactly the water's factor, while
        // two would give its square.
        EXPECT_FLOAT_EQ(crate->gravityScale, water->gravityScale) << "its factor applied once, never twice";
        // The drag is replaced, not scaled: it goes from 0.05 to the multiplier itself.
        EXPECT_FLOAT_EQ(crate->angularDrag, water->slowMultiplier);
        EXPECT_EQ(sprite->SortingLayerIndex(), water->sortingLayer.index);
        EXPECT_EQ(sprite->sortingOrder, water->sortingOrder - 1);
        EXPECT_EQ(water->SplashCount(), entry) << "one splash per entry";
        Seconds(0.3f);
        bool moved = false;
        // A point counts whether it is displaced up or down, since the surface may already be
        // swinging back after 0.3 s.
        for (int i = 0; i < water->PointCount(); ++i)
            moved = moved || std::fabs(water->PointOffset(i)) > 1e-3f;
        EXPECT_TRUE(moved) << "the surface moves where it went through";
        // Lifted out and let go above the pool again.
        crate->SetPosition({13, 8});
        // Without this the crate would keep its falling speed, and the second drop would not start
        // from rest like the first.
        crate->SetVelocity({});
        // Enough for the water to notice that the crate is gone, yet too short for it to fall the
        // four units back to the surface.
        Frames(3);
        EXPECT_EQ(water->BodiesInside(), 0);
        EXPECT_FLOAT_EQ(crate->gravityScale, 1) << "given back";
        EXPECT_FLOAT_EQ(crate->angularDrag, 0.05f);
        EXPECT_EQ(sprite->SortingLayerIndex(), layer);
        EXPECT_EQ(sprite->sortingOrder, 7);
        EXPECT_EQ(water->SplashCount(), entry) << "leaving makes no splash";
    }
}

TEST_F(Water, TheHeroDroppingInFromAboveSplashesOnceAndPushesTheSurfaceDown) {
    // The hero starts over the middle of the pool, three units above its surface, and falls in
    // without any key pressed.
    LoadPool({13, 7});
    int guard = 0;
    while (!water->HeroInside() && ++guard < 300)
        Frame();
    ASSERT_TRUE(water->HeroInside());
    EXPECT_EQ(water->SplashCount(), 1);
    Frames(2);
    // Starting from 0 means that only points below the rest level can change this. Unlike the
    // crate test, this one asks for the direction of the push as well.
    float lowest = 0;
    for (int i = 0; i < water->PointCount(); ++i)
        lowest = std::min(lowest, water->PointOffset(i));
    EXPECT_LT(lowest, -0.02f) << "pushed down under the hero";
    // The hero stays inside for this second, so a splash counted per frame or per contact would
    // show up in the count.
    Seconds(1);
    EXPECT_EQ(water->SplashCount(), 1) << "standing in it makes no more";
}

} // namespace
} // namespace game::testing
