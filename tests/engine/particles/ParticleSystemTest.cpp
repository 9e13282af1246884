// Particle emitters: bursts, rates, lifetimes, the pool, child emitters and authored values.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/core/World.hpp"
#include "engine/particles/ParticleSystem.hpp"
#include "engine/render/DrawContext.hpp"
#include "tests/AllocationCounter.hpp"

namespace engine {
namespace {

// Covers the particle emitter from emission to drawing. Most tests take a stopped emitter from
// Make, set its public fields, start it with Play or Emit and advance the World with Frames before
// reading counts, positions or pixels. The allocation test steps the emitter directly, and the
// last two tests build theirs from JSON. Long lifetimes and a zero rate are used to isolate one
// effect, so that an expected count follows from simple arithmetic.
class ParticlesTest : public ::testing::Test {
protected:
    ParticleSystem* Make(World& w, const char* name = "Fx", Object* parent = nullptr) {
        auto* o = w.CreateObject(name, parent);
        auto* ps = o->AddComponent<ParticleSystem>();
        ps->playOnAwake = false;
        // Clearing as well as stopping gives each test an idle, empty emitter, so nothing runs
        // until the test calls Play or Emit.
        ps->Stop(false, true);
        return ps;
    }
    // At the default step 60 frames make one second; the frame counts in the tests rest on that.
    static void Frames(World& w, int n, float dt = 1 / 60.f) {
        for (int i = 0; i < n; ++i)
            w.Frame(dt);
    }
};

TEST_F(ParticlesTest, BurstMakesThatManyParticlesThatDieAfterTheirLifetime) {
    World w;
    auto* ps = Make(w);
    ps->rateOverTime = 0;
    ps->looping = false;
    ps->duration = 1;
    ps->startLifetime = 0.5f;
    ps->bursts = {{0, 10}};
    ps->Play();
    Frames(w, 1);
    EXPECT_EQ(ps->ParticleCount(), 10);
    Frames(w, 28); // 29 frames: just under 0.5 s of age for particles born in the first
    EXPECT_EQ(ps->ParticleCount(), 10);
    // 31 frames are about 0.517 s, past the 0.5 s lifetime, while the 1 s duration still runs.
    Frames(w, 2);
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_TRUE(ps->IsPlaying()) << "still emitting: its duration has not passed";
    // 61 frames in all, about 1.017 s, so the duration is over too. With looping off and no
    // particles left, both states turn false.
    Frames(w, 30);
    EXPECT_FALSE(ps->IsEmitting());
    EXPECT_FALSE(ps->IsPlaying());
}

TEST_F(ParticlesTest, IsPlayingWhileEmittingOrWhileParticlesLive) {
    World w;
    auto* ps = Make(w);
    ps->rateOverTime = 60;
    ps->startLifetime = 1;
    EXPECT_FALSE(ps->IsPlaying());
    ps->Play();
    Frames(w, 30);
    // 60 per second for half a second gives 30; the margin of one allows for rounding in the
    // summed time steps.
    EXPECT_NEAR(ps->ParticleCount(), 30, 1);
    ps->Stop();
    EXPECT_TRUE(ps->IsPlaying()) << "particles alive after Stop";
    EXPECT_FALSE(ps->IsEmitting());
    int count = ps->ParticleCount();
    Frames(w, 1);
    EXPECT_LE(ps->ParticleCount(), count) << "no new ones";
    // Together with the frame before, this is 61 frames since Stop, so even the youngest particle
    // has outlived its 1 s.
    Frames(w, 60);
    EXPECT_FALSE(ps->IsPlaying());
    ps->Play();
    Frames(w, 10);
    // Particles from the last ten frames would live for most of a second more, so only clearing
    // them can end IsPlaying at once.
    ps->Stop(true, /*clear*/ true);
    EXPECT_FALSE(ps->IsPlaying());
}

TEST_F(ParticlesTest, RateLoopingAndBurstsPerCycle) {
    {
        World w;
        auto* ps = Make(w);
        ps->rateOverTime = 20;
        ps->duration = 0.5f;
        ps->looping = true;
        // Nothing dies during the test, so the live count equals the number emitted.
        ps->startLifetime = 100;
        ps->bursts = {{0.25f, 5}};
        ps->Play();
        // The bursts fall at 0.25 s and 0.75 s, which makes 20 + 10 = 30 particles after one
        // second.
        Frames(w, 60); // two cycles: 20 per second plus a burst per cycle
        EXPECT_NEAR(ps->ParticleCount(), 20 + 2 * 5, 1);
        EXPECT_TRUE(ps->IsEmitting());
    }
    World w2;
    auto* once = Make(w2);
    once->rateOverTime = 20;
    once->duration = 0.5f;
    once->looping = false;
    once->startLifetime = 100;
    once->Play();
    // Only the first 0.5 s of the step may emit: 20 * 0.5 = 10 particles, where the whole step
    // would give 40.
    w2.Frame(2.0f); // one big step: emission stops at the end of the duration
    EXPECT_NEAR(once->ParticleCount(), 10, 1);
    EXPECT_FALSE(once->IsEmitting());
}

TEST_F(ParticlesTest, PoolIsFixedAndFullPoolDropsNewParticles) {
    World w;
    auto* ps = Make(w);
    ps->maxParticles = 16;
    ps->rateOverTime = 0;
    ps->startLifetime = 10;
    ps->Play();
    EXPECT_EQ(ps->PoolCapacity(), 16u);
    // The pool takes 16 of the 40 and the other 24 are dropped. With a rate of zero and 10 s of
    // life, nothing else changes the count.
    ps->Emit(40);
    EXPECT_EQ(ps->ParticleCount(), 16);
    Frames(w, 10);
    EXPECT_EQ(ps->PoolCapacity(), 16u);
}

TEST_F(ParticlesTest, NoAllocationAfterWarmUp) {
    World w;
    auto* ps = Make(w);
    ps->maxParticles = 500;
    ps->rateOverTime = 300;
    ps->startLifetime = FloatRange(0.2f, 1.5f);
    ps->startSpeed = FloatRange(1, 4);
    ps->spreadAngle = 60;
    ps->gravityModifier = 1;
    ps->colorOverLifetime.keys = {{0, Color::White()}, {1, Color::Clear()}};
    ps->sizeOverLifetime = LifeCurve::Linear(1, 0);
    ps->bursts = {{0, 50}, {0.5f, 50}};
    ps->duration = 1;
    ps->Play();

    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 320, 180, 32, SDL_PIXELFORMAT_RGBA8888);
    ASSERT_NE(surface, nullptr);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    {
        DrawContext ctx(renderer);
        auto frame = [&] {
            // Advancing the emitter directly keeps the rest of the World's frame work out of the
            // allocation count.
            ps->Advance(1 / 60.f);
            ctx.BeginFrame();
            ps->Draw(ctx);
            ctx.Flush();
        };
        for (int i = 0; i < 180; ++i)
            frame(); // warm-up: the pool and the draw buffers fill
        // Guards against an empty pass. After 3 s, with a 1 s duration and lifetimes of at most
        // 1.5 s, this many particles can be alive only if the emitter loops.
        ASSERT_GT(ps->ParticleCount(), 100);
        test::AllocationCounter allocations;
        // Five seconds span several cycles, so bursts, deaths and reused pool slots all fall
        // inside the counted stretch.
        for (int i = 0; i < 300; ++i)
            frame();
        EXPECT_EQ(allocations.Stop(), 0);
        EXPECT_EQ(ps->PoolCapacity(), 500u);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

// Draws one frame of `ps` into a 100 x 100 software surface: 10 pixels a unit, world origin at the
// centre, y up. Returns the colour of pixel (x, y) through `at`.
struct PixelCanvas {
    // Must stay declared before the renderer: members are initialised in declaration order, and
    // the renderer is created from this surface.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 100, 100, 32, SDL_PIXELFORMAT_RGBA8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ~PixelCanvas() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    void Draw(ParticleSystem& ps) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        DrawContext ctx(renderer);
        ctx.BeginFrame();
        // Maps x to 10x + 50 and y to 50 - 10y, so the world point (1, 1) lands on pixel (60, 40).
        ctx.SetView({10, 0, 0, -10, 50, 50});
        ps.Draw(ctx);
        ctx.Flush();
        // SDL may queue drawing commands; presenting carries them out, so the surface holds the
        // finished picture when Red reads it.
        SDL_RenderPresent(renderer);
    }
    bool Red(int x, int y) const {
        Uint8 r, g, b, a;
        // The pitch is in bytes and a pixel takes four, hence the division to get an index in
        // pixels.
        Uint32 px = static_cast<Uint32*>(surface->pixels)[y * surface->pitch / 4 + x];
        SDL_GetRGBA(px, surface->format, &r, &g, &b, &a);
        // The limits on green and blue tell red from white, so a white sprite drawn without its
        // tint does not count.
        return r > 200 && g < 50 && b < 50;
    }
};

TEST_F(ParticlesTest, ParticlesAreDrawnCentredAtTheirSizeAndColour) {
    World w;
    for (bool withSprite : {false, true}) {
        SCOPED_TRACE(withSprite ? "sprite" : "quad");
        auto* ps = Make(w);
        ps->startSpeed = 0;
        // Centred on pixel 50, the square spans about 40 to 60 on both axes: 41 and 58 lie inside,
        // 37 and 62 outside.
        ps->startSize = 2; // 20 pixels across
        ps->startLifetime = 10;
        ps->startColor = {1, 0, 0, 1};
        if (withSprite) {
            // A bottom-pivoted 64 px white square: drawn centred on the particle all the same.
            auto white = Sprite::Solid("white", 64, 64, Color::White());
            ps->SetRuntimeSprite(white);
        }
        ps->Play();
        ps->Emit(1);
        PixelCanvas canvas;
        ASSERT_NE(canvas.renderer, nullptr);
        canvas.Draw(*ps);
        EXPECT_TRUE(canvas.Red(50, 50));
        EXPECT_TRUE(canvas.Red(41, 41));
        EXPECT_TRUE(canvas.Red(58, 58));
        EXPECT_FALSE(canvas.Red(50, 62)) << "no more than a size tall";
        EXPECT_FALSE(canvas.Red(50, 37));
        // Both keys are clear, so the particle is transparent at any age. No frame passes between
        // the two draws, so the change has to reach a particle already alive.
        ps->colorOverLifetime.keys = {{0, Color::Clear()}, {1, Color::Clear()}};
        canvas.Draw(*ps);
        EXPECT_FALSE(canvas.Red(50, 50)) << "colour over life fades it out";
    }
}

TEST_F(ParticlesTest, ChildEmittersFollowTheParentWhenAsked) {
    World w;
    auto* parent = Make(w, "Explosion");
    auto* child = Make(w, "Sparks", &parent->object());
    auto* grandchild = Make(w, "Smoke", &child->object());
    for (auto* p : {parent, child, grandchild})
        p->rateOverTime = 30, p->startLifetime = 10;
    parent->Play(/*withChildren*/ false);
    EXPECT_TRUE(parent->IsEmitting());
    EXPECT_FALSE(child->IsEmitting());
    // Without an argument Play includes the children, and it must reach them even though the
    // parent is already emitting. The grandchild shows that it goes down more than one level.
    parent->Play();
    EXPECT_TRUE(child->IsEmitting());
    EXPECT_TRUE(grandchild->IsEmitting());
    Frames(w, 10);
    parent->Stop();
    EXPECT_FALSE(grandchild->IsEmitting());
    EXPECT_TRUE(grandchild->IsPlaying()) << "its particles still live";
    // Emission has already stopped, so removing the particles all the way down is what ends
    // IsPlaying for the child and grandchild.
    parent->Clear();
    EXPECT_FALSE(child->IsPlaying());
    EXPECT_FALSE(grandchild->IsPlaying());
}

TEST_F(ParticlesTest, DisabledSystemFreezesAndScaledTimeDrivesIt) {
    World w;
    auto* ps = Make(w);
    ps->rateOverTime = 60;
    ps->startLifetime = 10;
    ps->Play();
    Frames(w, 10);
    int n = ps->ParticleCount();
    ps->SetEnabled(false);
    Frames(w, 10);
    // Ten running frames at 60 per second would have added about ten particles.
    EXPECT_EQ(ps->ParticleCount(), n);
    ps->SetEnabled(true); // not playOnAwake: it goes on where it was
    Time::SetScale(0);
    Frames(w, 10);
    // The scale is static and outlives this World, so leaving it at zero would stop time for later
    // tests.
    Time::SetScale(1);
    EXPECT_EQ(ps->ParticleCount(), n);
}

TEST_F(ParticlesTest, LocalParticlesMoveWithTheObjectWorldOnesStay) {
    World w;
    auto* local = Make(w, "Local");
    auto* global = Make(w, "Global");
    global->simulationSpace = SimulationSpace::World;
    for (auto* p : {local, global}) {
        p->rateOverTime = 0;
        p->startSpeed = 0;
        p->startLifetime = 10;
        p->Play();
        p->Emit(1);
    }
    // The objects move only after each has emitted its one particle at the origin. As neither
    // particle has speed, the centre of the bounds shows whether it was carried along.
    local->object().SetPosition(Vec2{5, 0});
    global->object().SetPosition(Vec2{5, 0});
    Frames(w, 1);
    EXPECT_NEAR(local->Bounds().Center().x, 5, 1e-3);
    EXPECT_NEAR(global->Bounds().Center().x, 0, 1e-3);
}

TEST_F(ParticlesTest, SpeedDirectionAndGravity) {
    World w;
    auto* ps = Make(w);
    ps->rateOverTime = 0;
    ps->startSpeed = 2;
    ps->direction = 0; // to the right
    ps->startLifetime = 10;
    ps->Play();
    ps->Emit(1);
    Frames(w, 60);
    // Two units per second for 60 frames, or one second, puts the particle at x = 2.
    EXPECT_NEAR(ps->Particles()[0].position.x, 2, 1e-3);
    EXPECT_NEAR(ps->Particles()[0].position.y, 0, 1e-3);
    ps->object().SetLocalScale({-1, 1}); // mirrored: emits to the left
    ps->simulationSpace = SimulationSpace::World;
    ps->gravityModifier = 1;
    // Removes the first particle so that index 0 below is the one emitted under the new settings.
    ps->Clear();
    ps->Emit(1);
    Frames(w, 60);
    EXPECT_NEAR(ps->Particles()[0].velocity.x, -2, 1e-3);
    // One second of gravity at a modifier of 1 adds -9.81 to a vertical speed that started at
    // zero.
    EXPECT_NEAR(ps->Particles()[0].velocity.y, -9.81f, 1e-2);
}

TEST_F(ParticlesTest, AuthoredFieldsReadFromATemplate) {
    World w;
    Object* o = w.InstantiateJson(Json::parse(R"({"name": "Dust", "components": [{"type": "ParticleSystem",
        "duration": 0.3, "looping": false, "playOnAwake": true, "rateOverTime": 0,
        "bursts": [{"time": 0, "count": 6}], "startLifetime": [0.2, 0.4], "startSpeed": 1.5,
        "spreadAngle": 120, "colorOverLifetime": [{"t": 1, "color": "#ffffff00"}, {"t": 0, "color": "#ff0000ff"}],
        "sizeOverLifetime": [1, 0], "simulationSpace": "World", "maxParticles": 20, "sortingOrder": 3}]})"),
                                  "test");
    auto* ps = o->GetComponent<ParticleSystem>();
    ASSERT_NE(ps, nullptr);
    EXPECT_EQ(ps->startLifetime.min, 0.2f);
    EXPECT_EQ(ps->startLifetime.max, 0.4f);
    // The template lists the key at 1 before the key at 0, so getting opaque red here proves the
    // sorting.
    EXPECT_EQ(ps->colorOverLifetime.Evaluate(0), (Color{1, 0, 0, 1})) << "keys sorted by time";
    EXPECT_NEAR(ps->colorOverLifetime.Evaluate(0.5f).a, 0.5f, 1e-5);
    // The pair [1, 0] reads as a straight line from 1 to 0, giving 1 - 0.25 = 0.75.
    EXPECT_NEAR(ps->sizeOverLifetime.Evaluate(0.25f), 0.75f, 1e-5);
    EXPECT_EQ(ps->simulationSpace, SimulationSpace::World);
    EXPECT_EQ(ps->sortingOrder, 3);
    // No frame has run yet, so the emitter must already have started during instantiation.
    EXPECT_TRUE(ps->IsEmitting()) << "play on awake";
    Frames(w, 1);
    EXPECT_EQ(ps->ParticleCount(), 6);
    for (int i = 0; i < ps->ParticleCount(); ++i) {
        // Each particle has its own lifetime, which must lie within the authored range.
        EXPECT_GE(ps->Particles()[i].lifetime, 0.2f);
        EXPECT_LE(ps->Particles()[i].lifetime, 0.4f);
    }
}

TEST_F(ParticlesTest, BadAuthoredValuesNameTheirPlace) {
    // Each case pairs one bad field with the path the error must name; a slash and an index lead
    // into lists. The last case has an unknown key, which must be reported and not ignored.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"startSpeed": "fast"})", "startSpeed"},
        {R"({"startSize": [1, 2, 3]})", "startSize"},
        {R"({"colorOverLifetime": [{"t": 0}]})", "colorOverLifetime/0"},
        {R"({"colorOverLifetime": [{"t": 0, "color": "red"}]})", "colorOverLifetime/0/color"},
        {R"({"sizeOverLifetime": [{"t": 0, "v": "big"}]})", "sizeOverLifetime/0/v"},
        {R"({"bursts": [{"time": 0, "cuont": 3}]})", "bursts/0/cuont"},
    };
    for (auto& [fields, place] : cases) {
        SCOPED_TRACE(fields);
        World w;
        Json def = Json::parse(R"({"name": "Fx", "components": [{"type": "ParticleSystem"}]})");
        // Merges the bad field into an otherwise valid component, so it is the only possible cause
        // of the error.
        def["components"][0].update(Json::parse(fields));
        try {
            w.InstantiateJson(def, "fx.json");
            ADD_FAILURE() << "accepted";
        } catch (const LoadError& e) {
            EXPECT_EQ(e.File(), "fx.json");
            // A substring search lets the reported place carry a longer path in front of the
            // expected part.
            EXPECT_NE(e.Place().find(place), std::string::npos) << e.what();
        }
    }
}

} // namespace
} // namespace engine
