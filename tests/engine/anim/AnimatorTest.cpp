// The animator: transitions, clip time, events, poses, and what freezes it.
#include <gtest/gtest.h>

#include "engine/core/Assets.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/render/SpriteRenderer.hpp"

namespace engine {
namespace {

// Built on the source directory the build passes in, so the path does not depend on where the test
// program is started.
const std::string kFixtures = std::string(SB_SOURCE_DIR) + "/tests/fixtures";

// Notes the animation events it receives.
class EventProbe : public Component {
public:
    // In the order received, repeats included, so a test can tell one firing from two.
    std::vector<std::string> calls;
    // Optional hook, run while the animator is still delivering the event; a test uses it to
    // change the animator in the middle of a step.
    std::function<void(const std::string&)> onCall;
    void Note(const std::string& s) {
        // Recorded before the hook runs, so the call counts even when the hook switches state.
        calls.push_back(s);
        if (onCall) onCall(s);
    }
    void Step() { Note("Step"); }
    void Begin() { Note("Begin"); }
    void OnEnd() { Note("OnEnd"); }
    // The argument becomes part of the noted name: Hit(3) is kept as "Hit3", so one Count checks
    // both the method and its value.
    void Hit(int n) { Note("Hit" + std::to_string(n)); }
    // Compares whole names: Count("Hit") would not find "Hit3".
    int Count(const std::string& s) const { return int(std::count(calls.begin(), calls.end(), s)); }
};
// Clip events name their method as a string, so the names registered here must match those in the
// controller file.
SB_COMPONENT(EventProbe) {
    t.Method("Step", &EventProbe::Step);
    t.Method("Begin", &EventProbe::Begin);
    t.Method("OnEnd", &EventProbe::OnEnd);
    t.Method("Hit", &EventProbe::Hit);
}

// Shared set-up for tests that run an animator inside a World. MakeWalker fills in the object
// pointers, which refer to the World of the test at hand: use them only after that call and while
// that World lives.
class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Sprites named after their path, so a test can read which frame shows.
        AssetCache<Sprite>::SetLoader(
            [](const std::string& p) { return Sprite::Solid(p, 4, 4, Color::White()); });
        // Drops sprites cached by earlier tests, so that each path goes through the loader set
        // above.
        AssetCache<Sprite>::Clear();
        // SetLogSink hands back the sink it replaces. From here on log lines go to `logs`, where
        // tests count them.
        old = SetLogSink([this](std::string_view l) { logs.emplace_back(l); });
    }
    // The sink set in SetUp captures this fixture, so it must be replaced before the fixture is
    // destroyed.
    void TearDown() override { SetLogSink(old); }

    // A walker: the animator and a sprite on the root, an arm with a hand below it.
    Animator* MakeWalker(World& w) {
        root = w.CreateObject("Walker");
        renderer = root->AddComponent<SpriteRenderer>();
        probe = root->AddComponent<EventProbe>();
        arm = w.CreateObject("Arm", root);
        hand = w.CreateObject("Hand", arm);
        auto* a = root->AddComponent<Animator>();
        // This already enters the default state: the first test reads "Idle" before a single frame
        // has run.
        a->SetController(AnimatorController::Load(kFixtures + "/anim/walker.json"));
        return a;
    }
    // Run holds only while "state" is 1 (else it goes back to Idle).
    static void PlayRun(Animator* a) {
        a->SetInteger("state", 1);
        // Play enters the state at once, not in the next frame, so the frames run afterwards all
        // count towards its time: six of them put the clip at 6/60 = 0.1 s.
        a->Play("Run");
    }
    // The text "none" stands for a renderer without a sprite, so a failed comparison prints it
    // instead of following a null pointer.
    std::string Shown() const { return renderer->GetSprite() ? renderer->GetSprite()->Path() : "none"; }
    // Runs whole World frames rather than calling the animator directly, so enabled flags, active
    // objects and the time scale take effect. At the default step 12 frames make 0.2 s.
    static void Frames(World& w, int n, float dt = 1 / 60.f) {
        for (int i = 0; i < n; ++i)
            w.Frame(dt);
    }

    std::function<void(std::string_view)> old;
    std::vector<std::string> logs;
    Object *root = nullptr, *arm = nullptr, *hand = nullptr;
    SpriteRenderer* renderer = nullptr;
    EventProbe* probe = nullptr;
};

// Each part sets parameters and then runs one frame, because a transition is taken during a frame
// and not when the parameter is set.
TEST_F(AnimatorTest, TransitionsFollowIntBoolFloatAndTriggerParameters) {
    World w;
    Animator* a = MakeWalker(w);
    EXPECT_EQ(a->CurrentStateName(), "Idle");
    Frames(w, 1);
    EXPECT_EQ(Shown(), "idle_0");

    a->SetInteger("state", 1);
    Frames(w, 1);
    EXPECT_EQ(a->CurrentStateName(), "Run");
    EXPECT_EQ(Shown(), "run_0") << "the new state shows in the frame it was entered";
    EXPECT_EQ(a->GetInteger("state"), 1);
    EXPECT_EQ(a->GetInteger(Animator::StringToHash("state")), 1);

    // Written by hash where the last change was by name: the state follows, so both reach the same
    // parameter.
    a->SetInteger(Animator::StringToHash("state"), 0);
    Frames(w, 1);
    EXPECT_EQ(a->CurrentStateName(), "Idle");

    a->SetTrigger("hit");
    Frames(w, 1);
    EXPECT_EQ(a->CurrentStateName(), "Hurt");
    Frames(w, 1);
    EXPECT_EQ(a->CurrentStateName(), "Hurt") << "the trigger was consumed, not re-entered";

    // Leaves Hurt directly, without waiting for its clip to end.
    a->Play("Idle");
    a->SetBool("grounded", false);
    Frames(w, 1);
    EXPECT_EQ(a->CurrentStateName(), "Jump");

    a->Play("Idle");
    // Must be true again first, or the jump transition would be taken from Idle once more.
    a->SetBool("grounded", true);
    // Equal to the threshold, which is not enough; 3 then passes it.
    a->SetFloat("pace", 2.5f);
    Frames(w, 1);
    EXPECT_EQ(a->CurrentStateName(), "Idle") << "greater is strict";
    a->SetFloat("pace", 3);
    Frames(w, 1);
    EXPECT_EQ(a->CurrentStateName(), "Dash");
}

TEST_F(AnimatorTest, ResetTriggerCancelsAPendingTrigger) {
    World w;
    Animator* a = MakeWalker(w);
    a->SetTrigger("hit");
    // Called before any frame has looked at the trigger. Without it the first frame would enter
    // Hurt, as in the test above.
    a->ResetTrigger("hit");
    Frames(w, 2);
    EXPECT_EQ(a->CurrentStateName(), "Idle");
}

TEST_F(AnimatorTest, ExitTimeWaitsForTheEndOfTheClip) {
    World w;
    Animator* a = MakeWalker(w);
    a->Play("Hurt"); // 2 frames at 10 per second: 0.2 s
    // 11 frames make 0.183 s, 11/12 of the clip, so the exit is not due yet.
    Frames(w, 11);
    EXPECT_EQ(a->CurrentStateName(), "Hurt");
    EXPECT_NEAR(a->NormalizedTime(), 11 / 12.0, 1e-4);
    // The 12th frame reaches 0.2 s but still belongs to Hurt; the exit is taken in the 13th.
    Frames(w, 1);
    EXPECT_EQ(Shown(), "hurt_1") << "a clip that does not loop holds its last frame";
    Frames(w, 1);
    EXPECT_EQ(a->CurrentStateName(), "Idle");
    // Neither holding the last frame nor leaving the state fires the clip's events again.
    EXPECT_EQ(probe->Count("OnEnd"), 1);
    EXPECT_EQ(probe->Count("Hit3"), 1) << "an event's argument reaches the method";
}

TEST_F(AnimatorTest, EventsFireOncePerCrossingAcrossLoopWrapsAndLargeSteps) {
    // One second is cut into 60, 7 or 1 steps. In the last case a single step spans two and a half
    // loops and must still fire all six events.
    for (float dt : {1 / 60.f, 1 / 7.f, 1.0f}) {
        SCOPED_TRACE(dt);
        // World and probe are new in each pass, so the counts start from zero.
        World w;
        w.SetMaxFixedStepsPerFrame(1);
        Animator* a = MakeWalker(w);
        PlayRun(a); // 0.4 s loop: Begin at 0, Step at 0.1
        // Rounded, because 1.0f / dt need not come out as a whole number in floating point and
        // truncating could lose a frame.
        int frames = static_cast<int>(std::lround(1.0f / dt));
        Frames(w, frames, dt);
        // One second covers clip times 0 .. 1.0: Begin at 0, 0.4, 0.8; Step at 0.1, 0.5, 0.9.
        EXPECT_EQ(probe->Count("Begin"), 3);
        EXPECT_EQ(probe->Count("Step"), 3);
        // 1.0 s / 0.4 s = 2.5: the value keeps counting loops and is not wrapped into 0 .. 1.
        EXPECT_NEAR(a->NormalizedTime(), 2.5f, 1e-3);
    }
}

TEST_F(AnimatorTest, ClipKeysPoseSpritesAndChildTransforms) {
    World w;
    Animator* a = MakeWalker(w);
    PlayRun(a);
    // Read after Play, so the difference checked below must come from the frames that follow.
    uint32_t armVersion = arm->TransformVersion();
    Frames(w, 6); // 0.1 s
    EXPECT_EQ(Shown(), "run_1");
    EXPECT_NEAR(arm->LocalPosition().y, 0.1f, 1e-4);
    EXPECT_NEAR(arm->LocalRotation(), 45, 1e-3);
    EXPECT_TRUE(hand->activeSelf());
    // Only inequality is asked for: posing must register as a transform change, however many times
    // the version moves.
    EXPECT_NE(arm->TransformVersion(), armVersion);
    Frames(w, 6); // 0.2 s
    EXPECT_EQ(Shown(), "run_2");
    // The hand lies two levels below the animator, so this also covers a path through the arm.
    // activeSelf is the hand's own flag, not its parent's.
    EXPECT_FALSE(hand->activeSelf());
    EXPECT_NEAR(arm->LocalRotation(), 90, 1e-3);
    // 25 frames in all are 0.4167 s, which is 0.0167 s into the second loop. The arm rises to 0.1
    // in the first 0.1 s, so interpolating from 0 gives y = 0.0167.
    Frames(w, 13); // 0.4166: wrapped
    EXPECT_EQ(Shown(), "run_0");
    EXPECT_TRUE(hand->activeSelf());
    EXPECT_NEAR(arm->LocalPosition().y, 0.0166f, 1e-3);
}

TEST_F(AnimatorTest, DisabledAnimatorFreezesAndFiresNothing) {
    World w;
    Animator* a = MakeWalker(w);
    PlayRun(a);
    int updates = 0;
    // The callback runs once per frame spent in Run, hence 3 after three frames.
    a->SetStateUpdate("Run", [&] { ++updates; });
    Frames(w, 3);
    ASSERT_EQ(updates, 3);
    float t = a->StateTime();
    std::string shown = Shown();
    size_t calls = probe->calls.size();
    a->SetEnabled(false);
    // Stored although the animator is disabled: no transition happens during the 60 frames, but
    // the first frame after enabling reads it and goes to Idle.
    a->SetInteger("state", 0);
    // One second, or 2.5 loops of Run, in which a running animator would have fired several
    // events.
    Frames(w, 60);
    EXPECT_EQ(a->StateTime(), t);
    EXPECT_EQ(a->CurrentStateName(), "Run");
    EXPECT_EQ(Shown(), shown);
    EXPECT_EQ(probe->calls.size(), calls);
    EXPECT_EQ(updates, 3);
    a->SetEnabled(true);
    Frames(w, 1);
    EXPECT_EQ(a->CurrentStateName(), "Idle") << "it goes on where it stood";

    root->SetActive(false);
    float idle = a->StateTime();
    Frames(w, 10);
    EXPECT_EQ(a->StateTime(), idle) << "an inactive object freezes too";
}

TEST_F(AnimatorTest, SpeedScalesTimeAndZeroFreezes) {
    World w;
    Animator* a = MakeWalker(w);
    PlayRun(a);
    a->speed = 0;
    Frames(w, 30);
    // Compared exactly, since no time may be added at speed 0.
    EXPECT_EQ(a->StateTime(), 0);
    EXPECT_EQ(probe->Count("Begin"), 0) << "no time passed, so nothing was crossed";
    a->speed = 2;
    // 30 frames at double speed: 30/60 * 2 = 1.0 s. StateTime runs on past the 0.4 s clip instead
    // of wrapping.
    Frames(w, 30);
    EXPECT_NEAR(a->StateTime(), 1.0f, 1e-4);
    Time::SetScale(0);
    Frames(w, 30);
    // SetScale takes no World, so the scale is put back to 1 for the tests that follow.
    Time::SetScale(1);
    EXPECT_NEAR(a->StateTime(), 1.0f, 1e-4) << "animators run on scaled time";
}

TEST_F(AnimatorTest, PlayByNameStartsTheStateFromItsStart) {
    World w;
    Animator* a = MakeWalker(w);
    PlayRun(a);
    // 0.25 s, still inside the first loop, so Begin has fired once.
    Frames(w, 15);
    ASSERT_EQ(probe->Count("Begin"), 1);
    // Playing the state that is already current restarts it rather than being ignored.
    a->Play("Run");
    EXPECT_EQ(a->StateTime(), 0);
    Frames(w, 1);
    EXPECT_EQ(probe->Count("Begin"), 2) << "the start of the clip is crossed again";
    EXPECT_EQ(Shown(), "run_0");
    // The second argument is a fraction of the clip, not seconds: 0.5 * 0.4 s = 0.2 s.
    a->Play("Run", 0.5f);
    EXPECT_NEAR(a->StateTime(), 0.2f, 1e-5);
    // An unknown name is logged and leaves the current state alone.
    a->Play("NoSuchState");
    EXPECT_EQ(a->CurrentStateName(), "Run");
    EXPECT_EQ(
        std::count_if(logs.begin(), logs.end(), [](auto& l) { return l.find("NoSuchState") != l.npos; }), 1);
}

TEST_F(AnimatorTest, EventThatSwitchesStateStopsTheRestOfTheStep) {
    World w;
    Animator* a = MakeWalker(w);
    // Switches state from inside the event, while the animator is still working through its step.
    probe->onCall = [&](const std::string& s) {
        if (s == "Begin") a->Play("Idle");
    };
    PlayRun(a);
    // Enough frames to pass Step at 0.1 s if Run were left to play. "state" is still 1, so Idle
    // leads back to Run, but Begin at time 0 cuts that visit short as well.
    Frames(w, 10);
    EXPECT_EQ(a->CurrentStateName(), "Idle");
    EXPECT_EQ(probe->Count("Step"), 0);
}

// Counts the callbacks that reach it, so a test can check when the animator calls a behaviour
// added to one state.
struct CountingBehaviour : StateBehaviour {
    int enter = 0, update = 0, exit = 0;
    void OnStateEnter(Animator&) override { ++enter; }
    void OnStateUpdate(Animator&) override { ++update; }
    void OnStateExit(Animator&) override { ++exit; }
};

TEST_F(AnimatorTest, StateBehavioursHearOnlyTheirState) {
    World w;
    Animator* a = MakeWalker(w);
    // The animator takes ownership, so the test fetches a plain pointer back, good only while the
    // animator lives.
    a->AddBehaviour("Run", std::make_unique<CountingBehaviour>());
    auto* b = a->GetBehaviour<CountingBehaviour>();
    ASSERT_NE(b, nullptr);
    Frames(w, 2);
    EXPECT_EQ(b->update, 0);
    a->SetInteger("state", 1);
    Frames(w, 4);
    a->SetInteger("state", 0);
    Frames(w, 2);
    EXPECT_EQ(b->enter, 1);
    // The transition comes before the update within a frame: the frame that enters Run counts as
    // an update, the one that leaves it does not.
    EXPECT_EQ(b->update, 4);
    EXPECT_EQ(b->exit, 1);
}

TEST_F(AnimatorTest, BadControllerAtRunTimeLogsOnceAndKeepsTheSprite) {
    StrictAssetsScope standIns(false); // stand-ins for broken files are what this shows
    auto oldDir = AssetsDir();
    // Lets the relative controller path below resolve inside the fixtures. The inner block ends
    // the World before the old directory is put back.
    SetAssetsDir(kFixtures);
    {
        World w;
        Object* o = w.InstantiateJson(Json::parse(R"({"name": "Chest", "components": [
            {"type": "SpriteRenderer", "sprite": "closed"},
            {"type": "Animator", "controller": "anim/broken.json"}]})"),
                                      "test");
        auto* a = o->GetComponent<Animator>();
        // Setting a parameter and playing a state must be harmless without a usable controller,
        // and must not log the file again.
        a->SetInteger("state", 1);
        a->Play("Idle");
        Frames(w, 5);
        EXPECT_EQ(o->GetComponent<SpriteRenderer>()->GetSprite()->Path(), "closed");
        EXPECT_EQ(a->CurrentStateName(), "");
        auto mentions =
            std::count_if(logs.begin(), logs.end(), [](auto& l) { return l.find("broken.json") != l.npos; });
        EXPECT_EQ(mentions, 1);
        // at() throws if nothing was logged, where [] would read past the end of an empty vector.
        EXPECT_NE(logs.at(0).find("/transitions/0/to"), std::string::npos) << logs.at(0);
    }
    SetAssetsDir(oldDir);
}

TEST_F(AnimatorTest, UnknownParameterAtRunTimeLogsOnce) {
    World w;
    Animator* a = MakeWalker(w);
    a->SetInteger("stat", 1);
    a->SetInteger("stat", 2);
    a->SetBool("state", true); // wrong type
    // An unknown parameter reads as 0; the values set above were not kept.
    EXPECT_EQ(a->GetInteger("stat"), 0);
    // Three uses of "stat", one log line. The quotes in the search text keep lines about "state"
    // from matching.
    EXPECT_EQ(std::count_if(logs.begin(), logs.end(), [](auto& l) { return l.find("\"stat\"") != l.npos; }),
              1);
    EXPECT_EQ(std::count_if(logs.begin(), logs.end(), [](auto& l) { return l.find("\"state\"") != l.npos; }),
              1);
}

TEST_F(AnimatorTest, MissingEventMethodLogsOnceAndPlayGoesOn) {
    World w;
    // Has no EventProbe, so no component answers the clip's events.
    Object* o = w.CreateObject("Bare");
    auto* a = o->AddComponent<Animator>();
    a->SetController(AnimatorController::Load(kFixtures + "/anim/walker.json"));
    a->SetInteger("state", 1);
    a->Play("Run");
    // 2.5 loops: Step comes due three times, yet it may be logged only once.
    Frames(w, 60);
    EXPECT_NEAR(a->NormalizedTime(), 2.5f, 1e-3);
    EXPECT_EQ(std::count_if(logs.begin(), logs.end(), [](auto& l) { return l.find("\"Step\"") != l.npos; }),
              1);
}

// ---------------------------------------------------------------- controller files

TEST(AnimatorControllerFile, ReadsTheFixture) {
    auto c = AnimatorController::Load(kFixtures + "/anim/walker.json");
    ASSERT_EQ(c->States().size(), 5u);
    EXPECT_EQ(c->States()[size_t(c->DefaultState())].name, "Idle");
    // A state refers to its clip by index into Clips(), not by name.
    const auto& run = c->Clips()[size_t(c->States()[1].clip)];
    EXPECT_NEAR(run.length, 0.4f, 1e-6) << "four frames at ten a second";
    EXPECT_EQ(run.events[0].method, "Begin") << "events are kept in time order";
    const auto& jump = c->Clips()[size_t(c->States()[3].clip)];
    EXPECT_NEAR(jump.length, 0.5f, 1e-6) << "an explicit length wins";
    // -1 is no index into States(), so code that follows `from` must check for it first.
    EXPECT_EQ(c->Transitions()[0].from, -1);
}

TEST(AnimatorControllerFile, MistakesNameTheirPlace) {
    // Each case pairs a small controller with the place its fault must be reported at, written as
    // a path with indices from 0. A bad value is reported at its own key; a missing or conflicting
    // one at the object around it: an event without a time gives "/clips/c/events/0", an empty
    // method name "/clips/c/events/0/method". Keep to one mistake per case, or another may be
    // reported first.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B", "hasExitTime": true}]})",
         "/transitions/0/to"},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "Z", "to": "A", "hasExitTime": true}]})",
         "/transitions/0/from"},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A",
             "conditions": [{"parameter": "nope"}]}]})",
         "/transitions/0/conditions/0/parameter"},
        {R"({"parameters": [{"name": "b", "type": "bool"}], "states": [{"name": "A"}],
             "transitions": [{"from": "A", "to": "A", "conditions": [{"parameter": "b", "mode": "equals", "value": 1}]}]})",
         "/transitions/0/conditions/0/mode"},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A"}]})", "/transitions/0"},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A", "hasExitTime": true, "duration": 0.25}]})",
         "/transitions/0/duration"},
        {R"({"states": [{"name": "A", "clip": "missing"}]})", "/states/0/clip"},
        {R"({"states": [{"name": "A"}, {"name": "A"}]})", "/states/1/name"},
        {R"({"states": [{"name": "A"}], "defaultState": "B"})", "/defaultState"},
        {R"({"parameters": [{"name": "p", "type": "double"}], "states": [{"name": "A"}]})",
         "/parameters/0/type"},
        {R"({"states": [{"name": "A", "speeed": 2}]})", "/states/0/speeed"},
        {R"({"clips": {"c": {"frameRate": 0}}})", "/clips/c/frameRate"},
        {R"({"clips": {"c": {"sprites": [{"path": "", "frames": [3]}]}}})", "/clips/c/sprites/0/frames/0"},
        {R"({"clips": {"c": {"events": [{"method": "X"}]}}})", "/clips/c/events/0"},
        {R"({"clips": {"c": {"transforms": [{"path": "A", "position": [{"t": 0, "v": [1]}]}]}}})",
         "/clips/c/transforms/0/position/0/v"},
        {R"({"version": 1, "stats": []})", "/stats"},
        {R"({"version": 2})", "/version"},
        {R"({"states": [{"name": "A"}], "transitions": [{"to": "A", "hasExitTime": true}]})", "/transitions/0"},
        {R"({"states": ["A"]})", "/states/0"},
        {R"({"states": {"A": {}}})", "/states"},
        {R"({"states": [{"name": "A", "loop": 1}]})", "/states/0/loop"},
        {R"({"states": [{"name": "A", "speed": 1e300}]})", "/states/0/speed"},
        {R"({"parameters": [{"name": "n", "type": "int", "default": true}], "states": [{"name": "A"}]})",
         "/parameters/0/default"},
        {R"({"parameters": [{"name": "n", "type": "int"}], "states": [{"name": "A"}],
             "transitions": [{"from": "A", "to": "A", "conditions": [{"parameter": "n", "mode": "greater"}]}]})",
         "/transitions/0/conditions/0"},
        {R"({"clips": {"c": {"events": [{"t": 0, "frame": 1, "method": "X"}]}}})", "/clips/c/events/0"},
        {R"({"clips": {"c": {"events": [{"t": 0, "method": ""}]}}})", "/clips/c/events/0/method"},
        {R"({"clips": {"c": {"sprites": [{"path": ""}]}}})", "/clips/c/sprites/0"},
        {R"({"clips": {"c": {"sprites": [{"keys": [{"t": 0}]}]}}})", "/clips/c/sprites/0/keys/0"},
        {R"({"clips": {"c": {"transforms": [{"active": [{"t": 0, "v": 1}]}]}}})",
         "/clips/c/transforms/0/active/0/v"},
        {R"({"clips": {"c": {"transforms": [{"rotation": [{"t": 0}]}]}}})", "/clips/c/transforms/0/rotation/0"},
        {R"({"clips": {"c": {"length": -1}}})", "/clips/c/length"},
        {R"({"clips": []})", "/clips"},
    };
    for (auto& [json, place] : cases) {
        SCOPED_TRACE(json);
        try {
            // The file name only labels the error; the JSON comes from the table.
            AnimatorController::FromJson(Json::parse(json), "anim/x.json");
            // Reached only if nothing was thrown. It does not end the test, so the remaining cases
            // still run.
            ADD_FAILURE() << "accepted";
        } catch (const LoadError& e) {
            EXPECT_EQ(e.File(), "anim/x.json");
            EXPECT_EQ(e.Place(), place) << e.what();
            // rfind from position 0 succeeds only at the very start, so this is a prefix test. The
            // closing ": " keeps a longer place from passing.
            EXPECT_EQ(std::string(e.what()).rfind("anim/x.json: " + std::string(place) + ": ", 0), 0u)
                << "every loader words its faults as \"file: place: message\": " << e.what();
        }
    }
}

} // namespace
} // namespace engine
