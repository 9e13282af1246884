// Trigger events from the overlap pass: sequences across body types, and what happens when a side
// is disabled, destroyed or created while overlapping.
#include <functional>

#include "tests/engine/physics/PhysicsFixture.hpp"

namespace engine::testing {
namespace {

// Recorder components turn each physics callback into a line of text, and the tests compare those
// lines with the sequence they expect. The lines go through gLog into the fixture's log, which is
// connected in SetUp and cut off in TearDown. The fixture's Step raises gStep before it steps the
// world, so an event sent between steps carries the number of the step before it. Take empties the
// log, so a check sees only what came since the last Take.
std::vector<std::string>* gLog = nullptr;
// Number put before each line. It starts at 0, so the first step logs as 1.
int gStep = 0;

// Writes "step label.Kind(other)" for every trigger and collision event it gets.
class Recorder : public Component {
public:
    std::string label;
    // Optional reaction to an enter. It runs after the Enter line is written, so an exit it causes
    // is logged behind that enter.
    std::function<void(Recorder&, Collider2D&)> onEnter;
    void Note(const char* kind, const std::string& other) {
        // The log belongs to the derived fixture and is destroyed before the members of the base
        // fixture. With gLog null after TearDown, a late callback writes nothing instead of
        // touching a dead vector.
        if (gLog) gLog->push_back(std::to_string(gStep) + " " + label + "." + kind + "(" + other + ")");
    }
    void OnTriggerEnter2D(Collider2D& o) override {
        Note("Enter", o.object().name());
        if (onEnter) onEnter(*this, o);
    }
    void OnTriggerStay2D(Collider2D& o) override { Note("Stay", o.object().name()); }
    void OnTriggerExit2D(Collider2D& o) override { Note("Exit", o.object().name()); }
    // Solid contacts are logged as Hit and Part, so they can't be mistaken for the Enter and Exit
    // of triggers.
    void OnCollisionEnter2D(const Collision2D& c) override { Note("Hit", c.collider->object().name()); }
    void OnCollisionExit2D(const Collision2D& c) override { Note("Part", c.collider->object().name()); }
};

class TriggerEventsTest : public PhysicsFixture {
public:
    void SetUp() override {
        PhysicsFixture::SetUp();
        gLog = &log;
        gStep = 0;
    }
    void TearDown() override { gLog = nullptr; }
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            // Counted up first, so that events sent during the step carry its own number.
            ++gStep;
            PhysicsFixture::Step();
        }
    }
    // Adds the recorder to the collider's own object. The label is free, so two recorders on one
    // object can be told apart, and the returned pointer lets a test set onEnter or disable the
    // recorder.
    static Recorder* Record(Collider2D* c, const std::string& label) {
        auto* r = c->object().AddComponent<Recorder>();
        r->label = label;
        return r;
    }
    // Moves the lines out and leaves an empty vector in the same member, so gLog stays valid.
    std::vector<std::string> Take() { return std::exchange(log, {}); }
    std::vector<std::string> log;
};

using Lines = std::vector<std::string>;

// One set-up with its expected log. The run functions capture nothing and get the fixture as an
// argument, and their step numbers count from 1 within the scenario.
struct Scenario {
    const char* name;
    std::function<void(TriggerEventsTest&, World&)> run;
    Lines expected;
};

TEST_F(TriggerEventsTest, SequencesAcrossBodyTypes) {
    // Each scenario gets a fresh set of objects (the old ones are destroyed between runs).
    auto self = this;
    const Scenario scenarios[] = {
        {"static trigger, kinematic mover moved by its transform",
         [](TriggerEventsTest& t, World&) {
             Record(t.StaticBox("T", {0, 0}, {1, 1}, true, kTrigger), "T");
             auto* m = t.Box("M", {-3, 0}, {1, 1}, true, BodyType2D::Kinematic, false, kMover);
             Record(m, "M");
             t.Step();
             // Step 1 saw M at x in -3.5..-2.5, clear of T. Here it lands on -0.3..0.7 over T's
             // -0.5..0.5, so step 2 enters and step 3 stays.
             m->object().SetPosition(Vec2{0.2f, 0});
             t.Step(2);
             // Step 4 sends the exit, and step 5 must add nothing.
             m->object().SetPosition(Vec2{3, 0});
             t.Step(2);
         },
         {"2 T.Enter(M)", "2 M.Enter(T)", "3 T.Stay(M)", "3 M.Stay(T)", "4 T.Exit(M)", "4 M.Exit(T)"}},
        {"kinematic trigger moved by MovePosition over a static solid",
         [](TriggerEventsTest& t, World&) {
             Record(t.StaticBox("S", {2, 0}, {1, 1}), "S");
             auto* m = t.Box("M", {0, 0}, {1, 1}, true, BodyType2D::Kinematic, true, kTrigger);
             Record(m, "M");
             // The move is carried out within the next step: M arrives at x in 1..2, overlaps S at
             // 1.5..2.5, and the enter already belongs to step 1. The next move leaves S in step
             // 2, so there is no Stay between.
             m->attachedRigidbody()->MovePosition({1.5f, 0});
             t.Step();
             m->attachedRigidbody()->MovePosition({4, 0});
             t.Step();
         },
         {"1 S.Enter(M)", "1 M.Enter(S)", "2 S.Exit(M)", "2 M.Exit(S)"}},
        {"trigger-trigger, both static",
         [](TriggerEventsTest& t, World&) {
             Record(t.StaticBox("A", {0, 0}, {1, 1}, true, kTrigger), "A");
             Record(t.StaticBox("B", {0.5f, 0}, {1, 1}, true, kTrigger), "B");
             t.Step(2);
         },
         {"1 A.Enter(B)", "1 B.Enter(A)", "2 A.Stay(B)", "2 B.Stay(A)"}},
        {"layers that do not meet see nothing",
         [](TriggerEventsTest& t, World&) {
             Record(t.StaticBox("A", {0, 0}, {1, 1}, true, kTrigger), "A");
             Record(t.StaticBox("L", {0, 0}, {1, 1}, false, kLoner), "L");
             t.Step(2);
         },
         {}},
        {"colliders of one body do not trigger each other",
         [](TriggerEventsTest& t, World&) {
             auto* body = t.Box("Body", {0, 0}, {1, 1}, true, BodyType2D::Kinematic);
             Record(body, "Body");
             // The sensor has no body of its own and belongs to its parent's. It overlaps the
             // parent's box by half, yet the log must stay empty.
             Object* child = t.Make("Sensor", {0, 0.5f}, kTrigger, &body->object());
             child->AddComponent<BoxCollider2D>()->SetTrigger(true);
             t.Step(2);
         },
         {}},
        {"colliders of one static object do not trigger each other",
         [](TriggerEventsTest& t, World&) {
             auto* solid = t.StaticBox("Tile", {0, 0}, {1, 1});
             Record(solid, "Tile");
             // Here there is no rigidbody at all: sharing one object is enough to keep the pair
             // silent.
             auto* top = solid->object().AddComponent<BoxCollider2D>();
             top->offset = {0, 0.5f};
             top->SetTrigger(true);
             t.Step(2);
         },
         {}},
        {"disable mid-overlap: exit at once, enter again once enabled",
         [](TriggerEventsTest& t, World&) {
             Record(t.StaticBox("T", {0, 0}, {1, 1}, true, kTrigger), "T");
             auto* m = t.Box("M", {0, 0}, {1, 1}, true, BodyType2D::Kinematic, false, kMover);
             t.Step();
             // The exit is sent inside this call, not by the next step, and so is logged with step
             // 1. Steps 2 and 3 are silent, and the new enter comes in step 4.
             m->SetEnabled(false);
             t.Step(2);
             m->SetEnabled(true);
             t.Step();
         },
         {"1 T.Enter(M)", "1 T.Exit(M)", "4 T.Enter(M)"}},
        {"deactivated side gets nothing; the other gets the exit",
         [](TriggerEventsTest& t, World&) {
             Record(t.StaticBox("T", {0, 0}, {1, 1}, true, kTrigger), "T");
             auto* m = t.Box("M", {0, 0}, {1, 1}, true, BodyType2D::Kinematic, false, kMover);
             Record(m, "M");
             t.Step();
             // M's own recorder sits on the object being switched off, so only T logs the exit.
             m->object().SetActive(false);
             t.Step();
         },
         {"1 T.Enter(M)", "1 M.Enter(T)", "1 T.Exit(M)"}},
        {"disabled component gets no events, its neighbours do",
         [](TriggerEventsTest& t, World&) {
             auto* trig = t.StaticBox("T", {0, 0}, {1, 1}, true, kTrigger);
             // Disables the recorder, not the collider: the overlap is still found, and T2 on the
             // same object hears it.
             Record(trig, "T1")->SetEnabled(false);
             Record(trig, "T2");
             t.StaticBox("M", {0, 0}, {1, 1}, false, kMover);
             t.Step();
         },
         {"1 T2.Enter(M)"}},
        {"created already overlapping: enter at the next pass",
         [](TriggerEventsTest& t, World&) {
             Record(t.StaticBox("T", {0, 0}, {1, 1}, true, kTrigger), "T");
             t.Step(2);
             // Creating the box sends nothing by itself. The overlap is first noticed in step 3.
             t.StaticBox("M", {0.3f, 0.3f}, {1, 1}, false, kMover);
             t.Step();
         },
         {"3 T.Enter(M)"}},
        {"events also reach the body's object from a child collider",
         [](TriggerEventsTest& t, World&) {
             Record(t.StaticBox("T", {0, 0}, {1, 1}, true, kTrigger), "T");
             Object* root = t.Make("Root", {5, 0}, kMover);
             root->AddComponent<Rigidbody2D>()->SetBodyType(BodyType2D::Kinematic);
             root->AddComponent<Recorder>()->label = "Root";
             Object* child = t.Make("Child", {5, 0}, kMover, root);
             child->AddComponent<BoxCollider2D>();
             child->AddComponent<Recorder>()->label = "Child";
             // Moving the root carries the child's collider onto T. T gets one enter, named after
             // the collider's object, while both the child and the root with the body are told
             // about T.
             root->SetPosition(Vec2{0, 0});
             t.Step();
         },
         {"1 T.Enter(Child)", "1 Child.Enter(T)", "1 Root.Enter(T)"}},
    };
    for (const auto& s : scenarios) {
        SCOPED_TRACE(s.name);
        // Restarts the numbering, so the expected lines don't depend on the scenarios that ran
        // before.
        gStep = 0;
        s.run(*self, w);
        EXPECT_EQ(Take(), s.expected);
        // Destruction waits for the end of the frame, so the list can be walked while its objects
        // are being marked.
        for (auto& o : w.Objects()) w.Destroy(o.get());
        w.Frame(0); // destroys at the end of the frame; no step at zero time
        // Drops whatever the clean-up logged, so that the next scenario starts with an empty log.
        Take();
    }
}

TEST_F(TriggerEventsTest, DynamicBodyFallingThroughAStaticTrigger) {
    Record(StaticBox("Zone", {0, 0}, {4, 1}, true, kTrigger), "Z");
    auto* rock = Box("Rock", {0, 3}, {0.5f, 0.5f}, true, BodyType2D::Dynamic, false, kMover);
    Record(rock, "R");
    Step(120);
    auto lines = Take();
    int enters = 0, stays = 0, exits = 0;
    for (auto& l : lines) {
        // Each find adds 0 or 1. Only the zone's lines are counted, since the rock logs its own
        // view of the same overlap.
        enters += l.find("Z.Enter(Rock)") != std::string::npos;
        stays += l.find("Z.Stay(Rock)") != std::string::npos;
        exits += l.find("Z.Exit(Rock)") != std::string::npos;
    }
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(exits, 1);
    EXPECT_GT(stays, 2);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_NE(lines.front().find("Enter"), std::string::npos);
    EXPECT_NE(lines.back().find("Exit"), std::string::npos);
    // The rock ends below the zone, whose lower side is at y = -0.5, so the trigger did not hold
    // it up.
    EXPECT_LT(rock->object().Position2().y, -1);
}

TEST_F(TriggerEventsTest, DestroyInsideAHandlerSendsTheExitToTheOtherSide) {
    auto* zone = Record(StaticBox("Zone", {0, 0}, {2, 2}, true, kTrigger), "Z");
    auto* coin = StaticBox("Coin", {0, 0}, {0.5f, 0.5f}, false, kMover);
    auto* other = StaticBox("Other", {0.5f, 0}, {0.5f, 0.5f}, false, kMover);
    // The zone destroys each thing it meets, and then a new one that overlaps it at once.
    zone->onEnter = [this](Recorder&, Collider2D& o) {
        // The object lives on until the end of the frame, which is why its name can still be read
        // on the next line.
        w.Destroy(&o.object());
        // The name check limits this to one new box. Spawning for every enter would make a new box
        // for each spawned one too.
        if (o.object().name() == "Coin") StaticBox("Spawned", {0, 0.5f}, {0.5f, 0.5f}, false, kMover);
    };
    Step();
    auto lines = Take();
    // Sorted because the test is about which events arrive, not about the order of the two pairs.
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(lines, (Lines{"1 Z.Enter(Coin)", "1 Z.Enter(Other)", "1 Z.Exit(Coin)", "1 Z.Exit(Other)"}));
    (void)coin, (void)other;
    Step();
    // The box spawned during step 1 is first reported in step 2, where the same handler destroys
    // it, so its enter and exit share that step.
    EXPECT_EQ(Take(), (Lines{"2 Z.Enter(Spawned)", "2 Z.Exit(Spawned)"}));
    Step(3);
    EXPECT_EQ(Take(), Lines{});
}

TEST_F(TriggerEventsTest, DisablingTheOtherSideInsideAHandlerSkipsItsPendingEvents) {
    auto* zone = Record(StaticBox("Zone", {0, 0}, {2, 2}, true, kTrigger), "Z");
    auto* crate = StaticBox("Crate", {0, 0}, {0.5f, 0.5f}, false, kMover);
    zone->onEnter = [](Recorder&, Collider2D& o) { o.SetEnabled(false); };
    Step(2);
    // No Stay may follow in step 2, as the crate has been out of the overlap since its exit in
    // step 1.
    EXPECT_EQ(Take(), (Lines{"1 Z.Enter(Crate)", "1 Z.Exit(Crate)"}));
    crate->SetEnabled(true);
    // Without clearing the handler, the crate would be disabled again at its next enter.
    zone->onEnter = nullptr;
    Step();
    EXPECT_EQ(Take(), (Lines{"3 Z.Enter(Crate)"}));
}

// A body's object hears the events of the colliders on its children: disabling such a child must
// send its exit there too, or the body's object counts the overlap for ever (an activator on an
// enemy whose contact area is switched off at its death would never let it go).
TEST_F(TriggerEventsTest, DisablingAChildColliderSendsItsExitToTheBodysObject) {
    Record(StaticBox("Zone", {0, 0}, {2, 2}, true, kTrigger), "Z");
    auto* root = Box("Root", {0, 0}, {0.5f, 0.5f}, true, BodyType2D::Kinematic, true, kMover);
    Record(root, "R");
    Object* child = w.CreateObject("Child");
    child->SetLayer(kMover);
    child->SetParent(&root->object(), false);
    auto* area = child->AddComponent<BoxCollider2D>();
    area->size = {0.3f, 0.3f};
    area->isTrigger = true;
    area->Refresh();
    Step();
    // Throws away the enters of the first step, so only the effect of disabling the child is
    // compared.
    Take();
    area->SetEnabled(false);
    auto lines = Take();
    std::sort(lines.begin(), lines.end());
    // The root's own box still overlaps the zone, so there is no exit for Root: only the child's
    // pair ends. The number is 1 because no step ran in between.
    EXPECT_EQ(lines, (Lines{"1 R.Exit(Zone)", "1 Z.Exit(Child)"}));
}

TEST_F(TriggerEventsTest, NothingIsSentWhileTheWorldTearsDown) {
    Record(StaticBox("Zone", {0, 0}, {2, 2}, true, kTrigger), "Z");
    StaticBox("Crate", {0, 0}, {0.5f, 0.5f}, false, kMover);
    Step();
    EXPECT_EQ(Take(), (Lines{"1 Z.Enter(Crate)"}));
    // The pair still overlaps and gLog is still set, so an exit sent during shutdown would show up
    // in the log.
    w.Shutdown();
    EXPECT_EQ(Take(), Lines{});
}

TEST_F(TriggerEventsTest, SolidContactsSendCollisionEnterAndExitWithPointAndNormal) {
    Record(StaticBox("Ground", {0, 0}, {10, 1}), "G");
    auto* box = Box("Box", {0, 2}, {1, 1}, true, BodyType2D::Dynamic, false, kMover);
    struct Catch : Component {
        Collision2D first;
        int enters = 0;
        void OnCollisionEnter2D(const Collision2D& c) override {
            // Copies the first contact, so it can be examined after the callback has returned.
            if (enters++ == 0) first = c;
        }
    };
    auto* c = box->object().AddComponent<Catch>();
    Record(box, "B");
    Step(100);
    ASSERT_EQ(c->enters, 1);
    EXPECT_EQ(c->first.collider->object().name(), "Ground");
    EXPECT_EQ(c->first.otherCollider, box);
    // The plain fields describe the other side, here a ground without a body, and the fields
    // starting with other describe the receiver's own.
    EXPECT_EQ(c->first.rigidbody, nullptr);
    EXPECT_EQ(c->first.otherRigidbody, box->attachedRigidbody());
    EXPECT_NEAR(c->first.normal.x, 0, 1e-4f);
    EXPECT_NEAR(c->first.normal.y, 1, 1e-4f); // from the ground towards the box
    // The ground is 1 high and centred on 0, so its top, where they touch, is at 0.5.
    EXPECT_NEAR(c->first.point.y, 0.5f, 0.05f);
    EXPECT_LT(c->first.relativeVelocity.y, -1); // the box was falling onto it
    auto lines = Take();
    // One Hit for each side. Resting on the ground for the remaining steps adds no further lines.
    EXPECT_EQ(lines.size(), 2u);
    // Lifts the box clear of the ground, so one step is enough to end the contact for both sides.
    box->attachedRigidbody()->SetPosition({0, 5});
    Step();
    auto after = Take();
    ASSERT_EQ(after.size(), 2u);
    EXPECT_NE(after[0].find("Part("), std::string::npos);
}

} // namespace
} // namespace engine::testing
