// A playing animator allocates nothing once warmed up: sprite frames, transforms and events included.
#include <gtest/gtest.h>

#include "engine/anim/Animator.hpp"
#include "engine/core/Assets.hpp"
#include "engine/core/World.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "tests/AllocationCounter.hpp"

namespace engine {
namespace {

class StepCounter : public Component {
public:
    int steps = 0, begins = 0;
    void Step() { ++steps; }
    void Begin() { ++begins; }
};
SB_COMPONENT(StepCounter) {
    t.Method("Step", &StepCounter::Step);
    t.Method("Begin", &StepCounter::Begin);
}

TEST(AnimatorAllocation, SteadyPlayAllocatesNothing) {
    AssetCache<Sprite>::SetLoader(
        [](const std::string& p) { return Sprite::Solid(p, 4, 4, Color::White()); });
    World w;
    auto controller =
        AnimatorController::Load(std::string(SB_SOURCE_DIR) + "/tests/fixtures/anim/walker.json");
    std::vector<Animator*> animators;
    std::vector<StepCounter*> counters;
    int updates = 0;
    for (int i = 0; i < 4; ++i) {
        Object* o = w.CreateObject("Walker");
        o->AddComponent<SpriteRenderer>();
        counters.push_back(o->AddComponent<StepCounter>());
        w.CreateObject("Hand", w.CreateObject("Arm", o));
        auto* a = o->AddComponent<Animator>();
        a->SetController(controller);
        a->SetInteger("state", 1);
        a->Play("Run");
        a->SetStateUpdate("Run", [&updates] { ++updates; });
        animators.push_back(a);
    }
    auto step = [&] {
        for (auto* a : animators)
            a->Advance(1 / 60.f);
    };
    for (int i = 0; i < 60; ++i)
        step(); // every frame of the loop shown once
    test::AllocationCounter allocations;
    for (int i = 0; i < 240; ++i)
        step();
    EXPECT_EQ(allocations.Stop(), 0);
    EXPECT_EQ(updates, 4 * 300);
    EXPECT_EQ(counters[0]->steps, 13) << "the events did fire meanwhile (5 s at 2.5 loops a second)";
}

// Sprites loaded from files carry their path into the renderer; switching frames and states of the
// hero's own controller must still allocate nothing once every frame has been shown.
TEST(AnimatorAllocation, FileSpritesAndStateChangesAllocateNothing) {
    AssetCache<Sprite>::SetLoader({}); // the real file loader, which marks sprites as loaded by path
    Sprite::RegisterLoader();
    World w;
    auto controller = AnimatorController::Load(AssetsDir() / "anim/rufo.json");
    ASSERT_TRUE(controller->Error().empty()) << controller->Error();
    Object* o = w.CreateObject("Hero");
    auto* renderer = o->AddComponent<SpriteRenderer>();
    renderer->sprite = AssetRef<Sprite>("sprites/characters/rufo/idle_0.svg");
    auto* a = o->AddComponent<Animator>();
    a->SetController(controller);
    // Idle, run, jump, fall, and a throw in between: one cycle of 3 s.
    auto cycle = [&] {
        const int states[] = {0, 1, 2, 3, 1, 0};
        for (int s : states) {
            a->SetInteger("state", s);
            for (int f = 0; f < 24; ++f)
                a->Advance(1 / 60.f);
        }
        a->Play("Throw");
        for (int f = 0; f < 36; ++f)
            a->Advance(1 / 60.f);
    };
    cycle();
    cycle();
    const Sprite* shown = renderer->GetSprite();
    test::AllocationCounter allocations;
    for (int i = 0; i < 4; ++i)
        cycle();
    EXPECT_EQ(allocations.Stop(), 0);
    EXPECT_TRUE(renderer->GetSprite() && renderer->GetSprite()->FromAsset());
    EXPECT_EQ(renderer->GetSprite(), shown) << "each cycle ends on the same frame";
    EXPECT_EQ(renderer->sprite.path.rfind("sprites/characters/rufo/", 0), 0u)
        << "the renderer still names the shown frame, so copies of the object show it";
    AssetCache<Sprite>::SetLoader(
        [](const std::string& p) { return Sprite::Solid(p, 4, 4, Color::White()); });
}

} // namespace
} // namespace engine
