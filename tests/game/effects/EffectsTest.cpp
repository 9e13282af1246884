// Timing and motion of the fades, pulses, debris, bobbing, rays and after-images.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Object.hpp"
#include "engine/core/Project.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/core/Pool.hpp"
#include "game/effects/EffectPulse.hpp"
#include "game/effects/FadeIn.hpp"
#include "game/effects/FadeOuter.hpp"
#include "game/effects/FadeOuterMultipleSprites.hpp"
#include "game/effects/GhostlyTrack.hpp"
#include "game/effects/ItemRays.hpp"
#include "game/effects/Scraps.hpp"
#include "game/effects/UpDownRolling.hpp"

namespace game {
namespace {

constexpr float kFrame = 1.0f / 60;

// Runs each effect in a bare world with simulated time. The fixed step of 0.02 s gives 50 steps a
// second, and the step counts and alpha values in the fade tests rest on it.
class Effects : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Project::EnsureLoaded();
        // The time scale is global and outlives the world, so it is reset before and after each
        // test; the pause test leaves it at 0.
        engine::Time::SetScale(1);
        w.SetFixedDelta(0.02f);
    }
    void TearDown() override { engine::Time::SetScale(1); }
    // Rounds to whole frames, so 0.15 s is 9 frames. A plain cast could lose a frame when the
    // float product falls just below a whole number.
    void Seconds(float s) {
        for (int i = 0, n = static_cast<int>(std::lround(s * 60)); i < n; ++i) w.Frame(kFrame);
    }
    engine::SpriteRenderer* Sprite(const char* name, engine::Color c = engine::Color::White(), engine::Object* parent = nullptr) {
        auto* s = w.CreateObject(name, parent)->AddComponent<engine::SpriteRenderer>();
        s->color = c;
        return s;
    }
    engine::World w;
};

TEST_F(Effects, FadeOuterTurnsATintWhiteAtOnceAndDestroysAfterHalfASecondOfSteps) {
    auto* s = Sprite("Fx", {1, 0, 0, 1});
    auto* f = s->object().AddComponent<FadeOuter>();
    f->sprite = s;
    // The effect destroys the object later, so the test keeps a handle it can still query instead
    // of relying on the raw pointer.
    auto h = s->object().GetHandle();
    f->Do();
    EXPECT_FLOAT_EQ(s->color.r, 1);
    EXPECT_FLOAT_EQ(s->color.g, 1) << "white from the first step";
    // Do takes the first step itself, without waiting for a frame: 1 - 0.04 = 0.96.
    EXPECT_NEAR(s->color.a, 0.96f, 1e-5f);
    // About 20 more fixed steps, which leaves some alpha; the 0.15 s that follow take the count
    // past 25.
    Seconds(0.4f);
    EXPECT_TRUE(h.Get()) << "25 steps of 0.04 alpha";
    Seconds(0.15f);
    EXPECT_FALSE(h.Get());
}

TEST_F(Effects, FadeOuterMultipleSpritesCompletesOnceAfterHalfASecond) {
    auto* root = w.CreateObject("Enemy");
    auto* a = Sprite("A", {0, 1, 0, 1}, root);
    // Placed one level deeper than A, so the fade has to reach all descendants and not just direct
    // children.
    auto* b = Sprite("B", {1, 1, 1, 1}, w.CreateObject("Deep", root));
    auto* f = root->AddComponent<FadeOuterMultipleSprites>();
    int completed = 0;
    f->OnComplete = [&] { ++completed; };
    f->Launch();
    EXPECT_FLOAT_EQ(a->color.r, 1) << "any tint turns white";
    // Some 22 steps of 0.02 s, short of the 25 that a full fade takes.
    Seconds(0.45f);
    EXPECT_EQ(completed, 0);
    EXPECT_GT(b->color.a, 0);
    Seconds(0.1f);
    EXPECT_EQ(completed, 1);
    EXPECT_FLOAT_EQ(a->color.a, 0);
    EXPECT_FLOAT_EQ(b->color.a, 0);
    // Keeps running after the end to show that the callback does not fire again.
    Seconds(0.5f);
    EXPECT_EQ(completed, 1);
}

TEST_F(Effects, FadeInKeepsTheFirstSpritesColourAndWritesStepOverDurationAtTheFirstStep) {
    auto* first = Sprite("First", {0.2f, 0.4f, 0.6f, 1});
    auto* second = Sprite("Second", {1, 0, 0, 1});
    auto* f = w.CreateObject("Fader")->AddComponent<FadeIn>();
    f->sprites = {first, second};
    f->duration = 0.5f;
    f->Do(false);
    EXPECT_FLOAT_EQ(second->color.g, 0) << "untouched until the first step";
    // With at most one fixed step per frame, the loop below stops right after the first fade step.
    // Green serves as the signal, since it goes from 0 to the first sprite's 0.4.
    w.SetMaxFixedStepsPerFrame(1);
    while (second->color.g == 0) w.Frame(kFrame);
    // One step of 0.02 s over a duration of 0.5 s gives an alpha of 0.04.
    EXPECT_NEAR(second->color.a, 0.04f, 1e-5f);
    EXPECT_FLOAT_EQ(second->color.r, 0.2f);
    EXPECT_FLOAT_EQ(second->color.b, 0.6f);
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(first->color.a, 1);
    EXPECT_FLOAT_EQ(second->color.a, 1);
}

TEST_F(Effects, EffectPulseEasesUpAndBackAndAZeroFrameDoesNotTurnIt) {
    auto* o = w.CreateObject("Pulse");
    auto* p = o->AddComponent<EffectPulse>();
    p->s1 = 1;
    p->s2 = 1.2f;
    p->duration = 1;
    // Frames of zero length at the start: the half-cycle must not turn at t = 0.
    w.Frame(0);
    w.Frame(0);
    w.Frame(0);
    Seconds(0.1f);
    float slowStart = o->LocalScale().x - 1;
    EXPECT_GT(slowStart, 0);
    // A linear pulse would have grown by 0.02 after a tenth of the half-cycle; the quadratic ease
    // gives 0.2 * 2 * 0.1 * 0.1 = 0.004.
    EXPECT_LT(slowStart, 0.2f * 0.1f) << "eased: slower than linear at the start";
    Seconds(0.4f);
    // Half of the one-second growth has passed, where the ease crosses 0.5 and the scale is midway
    // between 1 and 1.2.
    EXPECT_NEAR(o->LocalScale().x, 1.1f, 1e-3f);
    Seconds(0.5f);
    EXPECT_NEAR(o->LocalScale().x, 1.2f, 1e-3f);
    Seconds(0.5f);
    EXPECT_NEAR(o->LocalScale().x, 1.1f, 0.01f) << "shrinking back";
    Seconds(0.5f);
    EXPECT_NEAR(o->LocalScale().x, 1.0f, 0.01f);
}

TEST(EffectPulseEase, QuadraticInOut) {
    struct Case {
        float t, e;
    };
    // Below one half the curve is 2t², so 0.25 gives 0.125. Above it the curve is mirrored as 1 -
    // 2(1 - t)², so 0.75 gives 0.875.
    for (auto [t, e] : {Case{0, 0}, Case{0.25f, 0.125f}, Case{0.5f, 0.5f}, Case{0.75f, 0.875f}, Case{1, 1}})
        EXPECT_NEAR(EffectPulse::EaseInOut(t), e, 1e-6f) << t;
}

class ScrapsTest : public Effects {
protected:
    // Four pieces around the centre, each with its own body, like the debris template.
    engine::Object* MakeDebris() {
        auto* root = w.CreateObject("Debris");
        auto* s = root->AddComponent<Scraps>();
        const engine::Vec2 at[4] = {{-0.25f, 0.25f}, {0.25f, 0.25f}, {-0.25f, -0.25f}, {0.25f, -0.25f}};
        for (auto p : at) {
            auto* piece = w.CreateObject("Piece", root);
            piece->SetLocalPosition(p);
            piece->SetLayer(engine::Project::LayerIndex("Background"));
            auto* b = piece->AddComponent<engine::Rigidbody2D>();
            b->SetGravityScale(0);
            piece->AddComponent<engine::BoxCollider2D>()->SetSize({0.3f, 0.3f}); // a body needs a shape for its mass
            // The two lists are filled in step: index i is the same piece in both, and the tests
            // depend on that when they compare a sprite's place with its body's velocity.
            s->scraps.emplace_back(piece->AddComponent<engine::SpriteRenderer>());
            s->bodies2d.emplace_back(b);
        }
        return root;
    }
};

TEST_F(ScrapsTest, PiecesFlyAwayFromTheHitPointWhereTheObjectWasMoved) {
    Pool<Scraps> pool(*MakeDebris(), 2);
    Scraps* s = pool.Get(true);
    ASSERT_NE(s, nullptr);
    w.Frame(kFrame);
    // Far from where the pool made it: the pushes must be measured from the pieces' new places.
    engine::Vec2 hit{20.25f, 10};
    // The hit lies a quarter unit right of the new centre, level with it. The left pieces must
    // therefore fly left and slightly up or down, and the right ones straight up or down.
    s->Bang({20, 10, 0}, hit, {0, 0});
    w.Frame(kFrame);
    for (size_t i = 0; i < 4; ++i) {
        auto* b = s->bodies2d[i].Get();
        engine::Vec2 away = (s->scraps[i]->object().Position2() - hit).Normalized();
        engine::Vec2 v = b->Velocity().Normalized();
        // A dot product of unit vectors above 0.9 allows about 26 degrees between the push and the
        // line away from the hit.
        EXPECT_GT(engine::Vec2::Dot(away, v), 0.9f) << "piece " << i;
        EXPECT_NEAR(b->Position().x, 20, 2) << "piece " << i << " is thrown from the new place";
    }
}

TEST_F(ScrapsTest, ReuseOfABusyObjectRestartsFromTheRestingPoseOpaqueAndStill) {
    Pool<Scraps> pool(*MakeDebris(), 1);
    Scraps* s = pool.Get(true);
    w.Frame(kFrame);
    s->Bang({5, 5, 0}, {5, 4}, {0, 3});
    // The pieces lie opaque for about five seconds, so after six the fade has begun and there is a
    // changed alpha to restore.
    Seconds(6); // lying, then fading
    EXPECT_LT(s->color.a, 1);
    // The pool holds a single object that is still busy, so the forced request must hand out the
    // same one again.
    Scraps* again = pool.Get(true);
    ASSERT_EQ(again, s);
    EXPECT_FLOAT_EQ(s->color.a, 1);
    // The reset has to reach each piece: its own alpha, its local position from the stored pose,
    // and its velocity, or the next throw would start from the old scatter.
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(s->scraps[i]->color.a, 1);
        EXPECT_EQ(s->scraps[i]->object().LocalPosition(), s->scrapData[i].pos);
        EXPECT_EQ(s->bodies2d[i]->Velocity(), (engine::Vec2{0, 0}));
    }
    Seconds(5.5f);
    EXPECT_FALSE(s->sleep) << "the earlier fade was stopped with the reuse";
}

TEST_F(ScrapsTest, LiesFadesForTenSecondsAndSleeps) {
    Pool<Scraps> pool(*MakeDebris(), 1);
    Scraps* s = pool.Get(true);
    s->Bang({0, 0, 0}, {0, -1}, {0, 1});
    Seconds(4.9f);
    EXPECT_FLOAT_EQ(s->color.a, 1);
    // 14.4 s in total: five of lying and ten of fading end at about 15 s, so the object must still
    // be awake here and asleep one second later.
    Seconds(9.5f);
    EXPECT_FALSE(s->sleep);
    Seconds(1);
    EXPECT_TRUE(s->sleep);
    // Sleeping also deactivates the object, so it is no longer drawn.
    EXPECT_FALSE(s->object().activeSelf());
}

TEST_F(Effects, SuccessiveBobsStartInOppositePhaseAndAStoppedOneStays) {
    auto* a = w.CreateObject("A");
    auto* b = w.CreateObject("B");
    a->SetPosition(engine::Vec2{0, 1});
    b->SetPosition(engine::Vec2{1, 1});
    // Each new component starts in the opposite phase to the one before. The test compares the two
    // with each other, so it holds whichever phase the first one gets.
    auto* ua = a->AddComponent<UpDownRolling>();
    b->AddComponent<UpDownRolling>();
    w.Frame(kFrame);
    Seconds(0.3f);
    EXPECT_LT(a->Position().y, 1.04f);
    EXPECT_GT(a->Position().y - 1, -(b->Position().y - 1) - 1e-4f);
    EXPECT_NEAR(a->Position().y - 1, -(b->Position().y - 1), 1e-4f) << "mirror images";
    EXPECT_EQ(a->Position().x, 0);
    ua->Stop();
    // Stop leaves the object at its current height instead of returning it to 1, while the other
    // one keeps bobbing.
    float held = a->Position().y;
    Seconds(1);
    EXPECT_EQ(a->Position().y, held);
    EXPECT_NE(b->Position().y, held);
}

TEST_F(Effects, RaysOnRealTimeTurnInPauseAndOnGameTimeStop) {
    auto* real = w.CreateObject("Real");
    auto* game = w.CreateObject("Game");
    real->AddComponent<ItemRays>()->pauseAffects = false;
    game->AddComponent<ItemRays>();
    Seconds(0.5f);
    // Half a second turns the rays by 50 degrees clockwise, a speed of 100 degrees a second.
    EXPECT_NEAR(game->LocalRotation(), -50, 2);
    engine::Time::SetScale(0);
    // Both angles are taken at the moment of the pause. After it, the rays on game time must match
    // exactly, while those on real time turn another 50 degrees.
    float g = game->LocalRotation(), r = real->LocalRotation();
    Seconds(0.5f);
    EXPECT_EQ(game->LocalRotation(), g);
    EXPECT_NEAR(real->LocalRotation(), r - 50, 2);
}

TEST_F(Effects, AfterImageCopiesPosesBehindTheHeroFadesAndIsFreeAgain) {
    auto* hero = w.CreateObject("Hero");
    // A negative x scale mirrors the hero; the after-image has to take it over or it would face
    // the wrong way.
    hero->SetLocalScale(engine::Vec2{-1, 1});
    hero->SetPosition(engine::Vec3{3, 2, 0});
    std::vector<engine::SpriteRenderer*> parts = {Sprite("Body", engine::Color::White(), hero),
                                                  Sprite("Head", engine::Color::White(), hero)};
    parts[1]->object().SetLocalPosition(engine::Vec2{0, 1});
    auto* track = w.CreateObject("Track")->AddComponent<GhostlyTrack>();
    track->sprites = {Sprite("T0", engine::Color::White(), &track->object()),
                      Sprite("T1", engine::Color::White(), &track->object())};
    w.Frame(kFrame);
    // The sprites were created opaque white, so the track itself hides them until it is stamped.
    EXPECT_FLOAT_EQ(track->sprites[0]->color.a, 0);
    // One part against two track sprites is refused, since poses are paired by index. The track
    // remains usable for the full stamp that follows.
    EXPECT_FALSE(track->Stamp(std::span(parts).first(1), 0.5f)) << "part counts must match";
    ASSERT_TRUE(track->Stamp(parts, 0.5f));
    EXPECT_FALSE(track->free);
    // The head sits one unit above the hero's y of 2, so its copy must land at the world height 3.
    // The extra 0.1 in z puts the copy behind the hero.
    EXPECT_NEAR(track->sprites[1]->object().Position().y, 3, 1e-5f);
    EXPECT_NEAR(track->sprites[1]->object().Position().z, 0.1f, 1e-5f);
    EXPECT_FLOAT_EQ(track->sprites[1]->object().LocalScale().x, -1) << "mirrored like the hero";
    Seconds(0.6f);
    // Once the image has faded to zero alpha the track reports itself free and can be stamped
    // again.
    EXPECT_TRUE(track->free);
    EXPECT_FLOAT_EQ(track->sprites[0]->color.a, 0);
}

} // namespace
} // namespace game
