// The lifecycle promises of objects and components, as scenarios.
#include <gtest/gtest.h>

#include "engine/core/LoadError.hpp"
#include "engine/core/SceneBuilder.hpp"
#include "engine/core/World.hpp"

namespace engine {
namespace {

// Global because the engine itself creates probes from JSON, where no test can hand them a log. It
// is null outside the fixture's tests, and Note then drops the line.
std::vector<std::string>* gLog = nullptr;
void Note(const std::string& s) {
    if (gLog) gLog->push_back(s);
}

// Writes a line to the log for each lifecycle call it gets, so a test can compare the order of
// calls as a list of texts.
class Probe : public Component {
public:
    std::string label = "?";
    std::function<void(Probe&)> onUpdate;
    void Awake() override {
        // A label from JSON is already set at this point; otherwise the object's name stands in.
        if (label == "?") label = object().name();
        Note(label + ".Awake");
    }
    void OnEnable() override { Note(label + ".OnEnable"); }
    void Start() override { Note(label + ".Start"); }
    void Update() override {
        Note(label + ".Update");
        // Runs after the note, so what the hook logs comes after this probe's own Update line.
        if (onUpdate) onUpdate(*this);
    }
    void FixedUpdate() override { Note(label + ".FixedUpdate"); }
    void OnDisable() override { Note(label + ".OnDisable"); }
    void OnDestroy() override { Note(label + ".OnDestroy"); }
};
// Makes the type known by name, with its label as a field, so that a scene's JSON can create it.
SB_COMPONENT(Probe) { t.Field("label", &Probe::label); }

class EarlyProbe : public Probe {};
// Takes over the fields of Probe, so "label" works in JSON here too. The negative order puts this
// type before those with the default order.
SB_COMPONENT(EarlyProbe) { t.Base<Probe>().Order(-100); }

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { gLog = &log; }
    void TearDown() override { gLog = nullptr; }
    // The log without fixed steps, which come at 50 per second and so not in every frame.
    std::vector<std::string> Take() {
        // Empties the log as it reads it, so each call gives only what happened since the one
        // before.
        auto l = std::exchange(log, {});
        std::erase_if(l, [](const std::string& s) { return s.ends_with(".FixedUpdate"); });
        return l;
    }
    // Sets the label after the component is added. On an active object Awake has already run by
    // then, under the object's name; later calls use the label.
    static Probe* AddProbe(Object* o, const std::string& label) {
        auto* p = o->AddComponent<Probe>();
        p->label = label;
        return p;
    }
    std::vector<std::string> log;
};

TEST_F(LifecycleTest, SceneLoadRunsEveryAwakeBeforeAnyStartAndHonoursExecutionOrder) {
    World w;
    // A scene source is a pair: the first function says whether it knows a name, the second builds
    // that scene in the world.
    w.AddSceneSource({[](std::string_view n) { return n == "Two"; },
                      [](std::string_view, World& world) {
                          SceneBuilder b(world, "Two", world.ActiveSceneId());
                          Json a = {{"name", "A"}, {"components", {{{"type", "Probe"}, {"label", "a"}}}}};
                          Json e = {{"name", "E"}, {"components", {{{"type", "EarlyProbe"}, {"label", "e"}}}}};
                          // Added before the early probe on purpose, so the expected order can
                          // come only from the execution order.
                          b.Add(a, nullptr);
                          b.Add(e, nullptr);
                          // Every object exists before the first Awake.
                          EXPECT_TRUE(gLog->empty());
                          b.Finish();
                      }});
    w.LoadSceneNow("Two");
    // Awake and OnEnable run as a pair for one component before the next gets its own.
    EXPECT_EQ(Take(), (std::vector<std::string>{"e.Awake", "e.OnEnable", "a.Awake", "a.OnEnable"}));
    w.Frame(0.02f);
    // Taken straight from the log because Take would drop the fixed steps this check needs. A
    // frame of 0.02 s holds one step at 50 per second.
    auto frame = std::exchange(log, {});
    ASSERT_GE(frame.size(), 4u);
    // Every Start comes before the first fixed step, and the updates come last.
    EXPECT_EQ(std::vector<std::string>(frame.begin(), frame.begin() + 4),
              (std::vector<std::string>{"e.Start", "a.Start", "e.FixedUpdate", "a.FixedUpdate"}));
    EXPECT_EQ(frame.back(), "a.Update");
}

TEST_F(LifecycleTest, InactiveObjectGetsAwakeOnlyAtFirstActivation) {
    World w;
    Object* o = w.CreateObject("p");
    // Switched off before the probe is added; on an active object Awake would run at once.
    o->SetActive(false);
    AddProbe(o, "p");
    w.Frame(1 / 60.0f);
    EXPECT_TRUE(Take().empty());
    o->SetActive(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
    w.Frame(1 / 60.0f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"p.Start", "p.Update"}));
    // A second activation brings only OnDisable and OnEnable: Awake and Start happen once in a
    // component's life.
    o->SetActive(false);
    o->SetActive(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"p.OnDisable", "p.OnEnable"}));
}

TEST_F(LifecycleTest, InstantiateDuringUpdateAwakesAtOnceAndStartsBeforeItsFirstUpdate) {
    World w;
    Object* spawner = w.CreateObject("s");
    Object* made = nullptr;
    auto* p = AddProbe(spawner, "s");
    p->onUpdate = [&](Probe&) {
        // Makes one child only; without this each later frame would add another.
        if (made) return;
        made = w.CreateObject("c");
        AddProbe(made, "c");
        Note("after-create");
    };
    w.Frame(1 / 60.0f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"s.Awake", "s.OnEnable", "s.Start", "s.Update", "c.Awake",
                                                "c.OnEnable", "after-create"}));
    w.Frame(1 / 60.0f);
    // The new probe had no Start and no Update in the frame that made it. Its Start now comes even
    // before the older probe's Update, because starts run ahead of all updates.
    EXPECT_EQ(Take(), (std::vector<std::string>{"c.Start", "s.Update", "c.Update"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameAndHandlesReadEmptyAfterwards) {
    World w;
    Object* a = w.CreateObject("A");
    Object* b = w.CreateObject("B");
    Object* child = w.CreateObject("BChild", b);
    AddProbe(a, "a")->onUpdate = [&](Probe&) {
        // Called while b has yet to update in this frame, as a was created first. The name is read
        // right after, to show that b is still whole.
        w.Destroy(b);
        Note(std::string("b readable ") + b->name());
    };
    AddProbe(b, "b");
    AddProbe(child, "k");
    Handle<Object> hb(b);
    Handle<Probe> hk(child->GetComponent<Probe>());
    Take();
    w.Frame(1 / 60.0f);
    auto l = Take();
    // b still updates in the frame it was destroyed in, then goes: OnDisable for the tree, then OnDestroy.
    auto at = [&](const std::string& s) { return std::find(l.begin(), l.end(), s) - l.begin(); };
    EXPECT_LT(at("b readable B"), at("b.OnDisable"));
    EXPECT_LT(at("b.OnDisable"), at("b.OnDestroy"));
    // The child is disabled before the parent is destroyed: the whole tree gets OnDisable first.
    EXPECT_LT(at("k.OnDisable"), at("b.OnDestroy"));
    EXPECT_FALSE(hb);
    EXPECT_FALSE(hk);
    EXPECT_EQ(w.FindByName("BChild"), nullptr);
}

TEST_F(LifecycleTest, DisabledComponentStopsUpdatingButItsRoutinesAndInvokesGoOn) {
    World w;
    Object* o = w.CreateObject("O");
    auto* p = AddProbe(o, "p");
    int ticks = 0, invoked = 0;
    // The counter is passed as a parameter, not captured. The lambda is a temporary that ends with
    // this statement while the coroutine lives on, so a capture would dangle; a parameter is kept
    // in the coroutine's own frame.
    p->StartRoutine([](int& n) -> Routine {
        for (;;) {
            ++n;
            co_await NextFrame();
        }
    }(ticks));
    p->InvokeRepeating([&] { ++invoked; }, 0.05f, 0.05f);
    w.Frame(0.02f);
    // One frame has run with the probe enabled; the ten below run with it disabled.
    p->SetEnabled(false);
    Take();
    for (int i = 0; i < 10; ++i) w.Frame(0.02f);
    auto l = Take();
    EXPECT_EQ(std::count(l.begin(), l.end(), "p.Update"), 0);
    EXPECT_EQ(ticks, 12); // once at the start, then once in each of 11 frames
    EXPECT_EQ(invoked, 4); // at 0.05, 0.10, 0.15, 0.20 of 0.22 s
    // Deactivating the object ends the routine.
    o->SetActive(false);
    w.Frame(0.02f);
    o->SetActive(true);
    w.Frame(0.02f);
    // Activating the object again does not bring the routine back; it would have to be started
    // anew.
    EXPECT_EQ(ticks, 12);
}

TEST_F(LifecycleTest, SceneSwitchDestroysTheOldSceneButKeepsSurvivors) {
    World w;
    int built = 0;
    w.AddSceneSource({[](std::string_view n) { return n == "S1" || n == "S2"; },
                      [&](std::string_view n, World& world) {
                          ++built;
                          Object* o = world.CreateObject(std::string(n) + "-obj");
                          AddProbe(o, std::string(n));
                      }});
    w.LoadSceneNow("S1");
    Object* keeper = w.CreateObject("Keeper");
    AddProbe(keeper, "keep");
    // Takes the object out of the scene it was made in, so the switch below leaves it alone.
    w.DontDestroyOnLoad(keeper);
    w.Frame(0.1f);
    Take();
    w.LoadScene("S2");
    EXPECT_EQ(w.ActiveSceneName(), "S1"); // switches at the end of the frame
    w.Frame(0.1f);
    auto l = Take();
    auto at = [&](const std::string& s) { return std::find(l.begin(), l.end(), s) - l.begin(); };
    EXPECT_LT(at("S1.OnDestroy"), at("S2.Awake"));
    EXPECT_EQ(std::count(l.begin(), l.end(), "keep.OnDestroy"), 0);
    EXPECT_EQ(w.ActiveSceneName(), "S2");
    EXPECT_NE(w.FindByName("Keeper"), nullptr);
    EXPECT_EQ(w.FindByName("S1-obj"), nullptr);
    // The clock restarts at the switch, and no frame has run since, so it is exactly zero.
    EXPECT_DOUBLE_EQ(Time::SinceSceneLoad(), 0.0);
    EXPECT_EQ(built, 2);
}

TEST_F(LifecycleTest, AsyncLoadShowsTheCurrentSceneForAtLeastOneMoreFrame) {
    World w;
    // Accepts any name and builds nothing: this test needs only the scene's name and the moment of
    // the switch.
    w.AddSceneSource({[](std::string_view) { return true; }, [](std::string_view, World&) {}});
    w.LoadSceneNow("Relay");
    auto op = w.LoadSceneAsync("Next");
    bool done = false;
    // Set after the load was asked for, which works because the load does not complete within that
    // call.
    op->completed = [&] { done = true; };
    EXPECT_EQ(w.ActiveSceneName(), "Relay");
    w.Frame(0.1f); // this frame still shows the relay; the switch comes at its end
    EXPECT_EQ(w.ActiveSceneName(), "Next");
    EXPECT_TRUE(done && op->isDone);
}

TEST_F(LifecycleTest, QuitSendsQuitThenDisableAndDestroyToEveryone) {
    struct Quitter : Component {
        void OnApplicationQuit() override { Note("quit"); }
        void OnDisable() override { Note("disable"); }
        void OnDestroy() override { Note("destroy"); }
    };
    World w;
    w.CreateObject("Q")->AddComponent<Quitter>();
    // No frame has run, yet the component gets all three calls, once each and in this order.
    w.Shutdown();
    EXPECT_EQ(Take(), (std::vector<std::string>{"quit", "disable", "destroy"}));
}

TEST_F(LifecycleTest, UpdateOrderFollowsExecutionOrderThenCreation) {
    World w;
    w.CreateObject("first")->AddComponent<Probe>();
    w.CreateObject("early")->AddComponent<EarlyProbe>();
    w.CreateObject("third")->AddComponent<Probe>();
    w.Frame(0.01f);
    // Drops the first frame's Awake, OnEnable and Start lines, leaving a frame with updates alone.
    Take();
    w.Frame(0.01f);
    // The early probe was created second but updates first; the two of equal order keep the order
    // of creation.
    EXPECT_EQ(Take(), (std::vector<std::string>{"early.Update", "first.Update", "third.Update"}));
}

TEST(TransformTest, MirroredParentMirrorsChildrenAndReparentingKeepsWorldPlacement) {
    World w;
    Object* parent = w.CreateObject("P");
    Object* child = w.CreateObject("C", parent);
    parent->SetPosition(Vec2{10, 0});
    child->SetLocalPosition(Vec2{2, 1});
    EXPECT_EQ(child->Position2(), (Vec2{12, 1}));
    // Mirroring flips the child's offset about the parent: 10 + 2 = 12 becomes 10 - 2 = 8.
    parent->SetLocalScale({-1, 1});
    EXPECT_EQ(child->Position2(), (Vec2{8, 1}));
    EXPECT_EQ(child->Right(), (Vec2{-1, 0}));
    // The flag keeps the world placement, so the parent's mirroring has to move into the child's
    // own scale, which becomes -1 in x.
    child->SetParent(nullptr, true);
    EXPECT_EQ(child->Position2(), (Vec2{8, 1}));
    EXPECT_FLOAT_EQ(child->LocalScale().x, -1);
    Object* other = w.CreateObject("O");
    other->SetPosition(Vec3{1, 1, 5});
    child->SetParent(other, true);
    EXPECT_EQ(child->Position().xy(), (Vec2{8, 1}));
    // The local place is worked out anew against the new parent: (8, 1) less (1, 1) is (7, 0).
    EXPECT_EQ(child->LocalPosition().xy(), (Vec2{7, 0}));
}

// A scene that cannot be read leaves the one before it playing: nothing of either is called, and
// the error reaches whoever asked (LoadSceneNow, or the frame that does a LoadScene).
TEST_F(LifecycleTest, ASceneThatFailsToLoadLeavesTheOldOnePlaying) {
    World w;
    w.AddSceneSource({[](std::string_view n) { return n == "Good" || n == "Broken"; },
                      [](std::string_view name, World& world) {
                          const std::string n(name);
                          SceneBuilder b(world, n, world.ActiveSceneId());
                          // Added before the bad object, so the broken scene fails with one good
                          // object already made; that object must be gone afterwards.
                          b.Add(Json{{"name", n + "-obj"}, {"components", {{{"type", "Probe"}, {"label", n}}}}}, nullptr);
                          if (n == "Broken")
                              b.Add(Json{{"name", "Bad"}, {"components", {{{"type", "NoSuchComponent"}}}}}, nullptr);
                          b.Finish();
                      }});
    w.LoadSceneNow("Good");
    w.Frame(0.02f);
    Take();
    EXPECT_THROW(w.LoadSceneNow("Broken"), LoadError);
    // An empty log shows both sides: the new scene's probe was never awakened, and the old one was
    // neither disabled nor destroyed.
    EXPECT_EQ(Take(), std::vector<std::string>{});
    EXPECT_EQ(w.ActiveSceneName(), "Good");
    EXPECT_NE(w.FindByName("Good-obj"), nullptr);
    EXPECT_EQ(w.FindByName("Broken-obj", true), nullptr);
    w.Frame(0.02f);
    EXPECT_EQ(Take(), std::vector<std::string>{"Good.Update"});

    w.LoadScene("Broken");
    // LoadScene only asks for the switch, so the error comes out of the frame that carries it out.
    EXPECT_THROW(w.Frame(0.02f), LoadError);
    EXPECT_EQ(w.ActiveSceneName(), "Good");
    // Discards what the failed frame logged; the next frame alone shows that the old scene goes
    // on.
    Take();
    w.Frame(0.02f);
    EXPECT_EQ(Take(), std::vector<std::string>{"Good.Update"});
}

} // namespace
} // namespace engine
