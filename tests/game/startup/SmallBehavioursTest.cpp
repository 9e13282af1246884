// The three tiny behaviours of start-up's shared pieces: children set loose, the frame-rate overlay,
// and a callback per update of one animator state.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorController.hpp"
#include "engine/app/Application.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/AnimatorStateUpdator.hpp"
#include "game/core/DebugTools.hpp"
#include "game/core/DetachChildren.hpp"
#include "tests/game/startup/StartupFixture.hpp"

namespace game {
namespace {

// Each test builds its objects in the fixture's fresh world, steps frames by hand and then reads
// the resulting state, so a behaviour acts only when a frame runs. None of them calls Wire, so
// there is no cloud layer and the fixture's pump returns at once. Frames uses steps of 1/60 s; the
// overlay test steps the world itself with a longer, round delta so that its frame rate can be
// worked out.
class SmallBehavioursTest : public testing::StartupFixture {};

TEST_F(SmallBehavioursTest, DetachChildrenSetsThemLooseWhereTheyStand) {
    engine::Object* group = world->CreateObject("Group");
    group->SetPosition(engine::Vec2{5, 1});
    group->SetLocalScale({2, 2});
    engine::Object* a = world->CreateObject("A", group);
    // The parent's scale counts as well as its position: x is 5 + 2 * 1 = 7 and y is 1 + 2 * 2 =
    // 5, which must still hold once the parent is gone.
    a->SetLocalPosition(engine::Vec2{1, 2});
    engine::Object* b = world->CreateObject("B", group);
    group->AddComponent<DetachChildren>();
    Frames(1);
    EXPECT_EQ(a->Parent(), nullptr);
    EXPECT_EQ(b->Parent(), nullptr);
    EXPECT_FLOAT_EQ(a->Position().x, 7);
    EXPECT_FLOAT_EQ(a->Position().y, 5);
    EXPECT_FALSE(group->activeSelf());
    EXPECT_TRUE(a->activeInHierarchy()) << "the children stay active on their own";
}

TEST_F(SmallBehavioursTest, DebugToolsShowsSizeAndFrameRateAndStaysSingle) {
    engine::Application::SetScreenSize({1280, 720});
    auto label = [&](const char* name) {
        engine::Object* o = world->CreateObject(name);
        o->AddComponent<engine::RectTransform>();
        return o->AddComponent<engine::Text>();
    };
    engine::Object* o = world->CreateObject("Debug");
    // Handles rather than raw pointers, because the second component is expected to be gone later
    // and a handle can then be tested for it.
    engine::Handle<DebugTools> first = o->AddComponent<DebugTools>();
    first->textFPS = label("Fps");
    first->textResolution = label("Resolution");
    engine::Handle<DebugTools> second = world->CreateObject("Debug2")->AddComponent<DebugTools>();
    // 9 * 0.05 s = 0.45 s, still short of the refresh. The three later frames bring it to 0.6 s,
    // so neither check depends on how the float sum rounds at exactly 0.5 s; the rate is 1 / 0.05
    // = 20.
    for (int i = 0; i < 9; ++i)
        world->Frame(0.05f);
    EXPECT_FALSE(second);
    EXPECT_EQ(DebugTools::Instance(), first.Get());
    EXPECT_EQ(first->textResolution->text, "1280x720");
    EXPECT_EQ(first->textFPS->text, "") << "refreshed only once more than 0.5 s have passed";
    for (int i = 0; i < 3; ++i)
        world->Frame(0.05f);
    EXPECT_EQ(first->textFPS->text, "20");
}

TEST_F(SmallBehavioursTest, AnimatorStateUpdatorCallsBackWhileItsStatePlays) {
    auto controller = engine::AnimatorController::FromJson(
        nlohmann::json::parse(R"({"version": 1, "parameters": [{"name": "run", "type": "bool"}],
            "defaultState": "Idle", "states": [{"name": "Idle"}, {"name": "Run"}],
            "transitions": [{"from": "Idle", "to": "Run", "conditions": [{"parameter": "run", "mode": "true"}]},
                            {"from": "Run", "to": "Idle", "conditions": [{"parameter": "run", "mode": "false"}]}]})"),
        "test");
    engine::Object* o = world->CreateObject("Animated");
    auto* animator = o->AddComponent<engine::Animator>();
    animator->SetController(controller);
    auto updator = std::make_unique<AnimatorStateUpdator>();
    // Taken before the move below empties the unique_ptr; the animator owns the object from then
    // on.
    AnimatorStateUpdator* u = updator.get();
    animator->AddBehaviour("Run", std::move(updator));
    int calls = 0;
    // These frames run before any callback is set, with Idle playing.
    Frames(3);
    u->OnUpdate = [&] { ++calls; };
    Frames(3);
    EXPECT_EQ(calls, 0) << "not while another state plays";
    animator->SetBool("run", true);
    Frames(4);
    const int whileRunning = calls;
    // One of the four frames may go to the transition from Idle to Run, so three calls are enough.
    EXPECT_GE(whileRunning, 3);
    animator->SetBool("run", false);
    // Leaving Run may take a frame that still calls back, so the count is read only after these
    // two.
    Frames(2);
    const int afterStop = calls;
    Frames(3);
    EXPECT_EQ(calls, afterStop) << "no calls once the state is left";
    u->OnUpdate = nullptr;
    animator->SetBool("run", true);
    Frames(3); // an empty callback is simply skipped
}

} // namespace
} // namespace game
