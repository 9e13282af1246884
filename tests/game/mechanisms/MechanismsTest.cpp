// Activators switching with the camera's view box, the elevator's track, riders of elevators (the
// hero and a walker), the rider rules between two platforms and after a reborn, and bridges.
#include <ostream>

#include "engine/core/Templates.hpp"
#include "engine/physics/EdgeCollider2D.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/mechanisms/ActivatorTrigger.hpp"
#include "game/mechanisms/Bridge.hpp"
#include "game/mechanisms/Elevator.hpp"
#include "game/mechanisms/ElevatorTrigger.hpp"
#include "game/level/ShuttlePlatform.hpp"
#include "tests/game/enemies/EnemyScene.hpp"

namespace game::testing {
namespace {

using engine::Vec2;

class Switched : public engine::Component {
public:
    int steps = 0;
    void FixedUpdate() override { ++steps; }
};
SB_COMPONENT(Switched) {}

// A bare world with a tagged camera and its view box, without level or hero, so that nothing but
// the camera's position decides what is switched.
class Activators : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Project::EnsureLoaded();
        cam = w.CreateObject("MainCamera");
        cam->SetTag("MainCamera");
        cam->AddComponent<engine::Camera>()->orthographicSize = 3;
        view = cam->AddComponent<CameraViewBox>();
    }
    /// A 1 x 1 activator at x, switching a fresh component (disabled) on the same object.
    ActivatorTrigger* Thing(float x) {
        engine::Object* o = w.CreateObject("Thing");
        o->SetPosition(Vec2{x, 0});
        auto* box = o->AddComponent<engine::BoxCollider2D>();
        box->SetTrigger(true);
        auto* s = o->AddComponent<Switched>();
        // Starts disabled, so finding it enabled later proves that the activator did it.
        s->SetEnabled(false);
        auto* a = o->AddComponent<ActivatorTrigger>();
        a->script = s;
        return a;
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) w.Frame(0.02f);
    }
    engine::World w;
    engine::Object* cam = nullptr;
    CameraViewBox* view = nullptr;
};

TEST_F(Activators, SwitchOnWhileTheViewBoxOverlapsAndOffWhenItLeaves) {
    Steps(1);
    Vec2 size = view->Size();
    engine::Rect r = cam->GetComponent<engine::Camera>()->ViewRect();
    EXPECT_NEAR(size.x, r.w + 8, 1e-3f); // 4 units left and right
    EXPECT_NEAR(size.y, r.h + 2, 1e-3f); // 1 unit above and below
    // Half the box plus half of the 1 unit wide thing. With a view 10 wide the box is 18 wide and
    // the reach is 9 + 0.5 = 9.5.
    float reach = size.x / 2 + 0.5f;     // camera x at which a thing at 0 just touches the box
    ActivatorTrigger* a = Thing(0);
    auto* s = a->GetComponent<Switched>();
    struct Step {
        float camX;
        bool on;
    };
    // The camera comes in from the right, passes over the thing, leaves on the left and then
    // returns, so both edges are tried from inside and outside and switching on must work a second
    // time.
    for (Step st : {Step{reach + 1, false}, Step{reach - 0.2f, true}, Step{0, true}, Step{-reach + 0.2f, true},
                    Step{-reach - 1, false}, Step{reach - 0.5f, true}}) {
        cam->SetPosition(Vec2{st.camX, 0});
        Steps(2);
        EXPECT_EQ(s->enabled(), st.on) << "camera at x " << st.camX;
    }
    // Switched off, it does no work.
    cam->SetPosition(Vec2{100, 0});
    Steps(2);
    // Taken once the switching off has settled; the ten steps after it must add nothing.
    int steps = s->steps;
    Steps(10);
    EXPECT_EQ(s->steps, steps);
}

TEST_F(Activators, OnlyTheCameraCounts) {
    ActivatorTrigger* a = Thing(0);
    cam->SetPosition(Vec2{100, 0});
    engine::Object* other = w.CreateObject("Other");
    // This trigger lies exactly on the thing while the camera is 100 units away, so an activator
    // that answered to any overlap would switch on here.
    other->SetPosition(Vec2{0, 0});
    other->AddComponent<engine::BoxCollider2D>()->SetTrigger(true);
    Steps(3);
    EXPECT_FALSE(a->GetComponent<Switched>()->enabled());
}

TEST_F(Activators, FindsItsComponentByTypeName) {
    engine::Object* o = w.CreateObject("Thing");
    // A second Switched on another object in the same world: the name must lead to the one beside
    // the activator, which the last check compares by pointer.
    auto* s = o->AddComponent<Switched>();
    auto* a = o->GetComponent<ActivatorTrigger>();
    EXPECT_EQ(a, nullptr);
    engine::Json def = {{"version", 1},
                        {"name", "Platform"},
                        {"components",
                         {{{"type", "BoxCollider2D"}, {"isTrigger", true}},
                          {{"type", "Switched"}},
                          {{"type", "ActivatorTrigger"}, {"component", "Switched"}}}}};
    engine::Object* p = w.InstantiateJson(def, "test");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetComponent<ActivatorTrigger>()->script.Get(), p->GetComponent<Switched>());
    (void)s;
}

// The track is 6 units long and takes 5 seconds, so the default speed is 1.2 units a second. Step
// is the share of the track covered, from 0 to 1, and Direction tells which way it is being run.
TEST(ElevatorTrack, SixUnitsAtTheDefaultSpeedTakeFiveSecondsThenItTurns) {
    engine::Project::EnsureLoaded();
    engine::World w;
    engine::Json def = {{"version", 1},
                        {"name", "Elevator"},
                        {"components",
                         {{{"type", "Rigidbody2D"}, {"bodyType", "Kinematic"}},
                          {{"type", "BoxCollider2D"}},
                          {{"type", "Elevator"}, {"waypointA", {1, 2}}, {"waypointB", {7, 2}}}}}};
    engine::Object* p = w.InstantiateJson(def, "test");
    auto* e = p->GetComponent<Elevator>();
    w.Frame(0.02f);
    EXPECT_FALSE(e->enabled()); // waits for its activator
    EXPECT_NEAR(p->Position().x, 1, 1e-4f);
    // Does by hand what an activator would do, as the definition has none.
    e->SetEnabled(true);
    // 125 frames of 0.02 seconds are 2.5 seconds, half of the way.
    for (int i = 0; i < 125; ++i) w.Frame(0.02f);
    EXPECT_NEAR(e->Step(), 0.5f, 0.01f);
    for (int i = 0; i < 125; ++i) w.Frame(0.02f);
    EXPECT_NEAR(e->Step(), 1, 1e-4f);
    EXPECT_EQ(e->Direction(), -1);
    w.Frame(0.02f);
    // A frame moves the platform 0.024 units, so the tolerance of 0.05 holds whether or not it has
    // already started back.
    EXPECT_NEAR(p->Position().x, 7, 0.05f);
    // Another 5 seconds bring it back to the first waypoint, where the direction turns again.
    for (int i = 0; i < 250; ++i) w.Frame(0.02f);
    EXPECT_NEAR(p->Position().x, 1, 0.05f);
    EXPECT_EQ(e->Direction(), 1);
}

TEST(ElevatorTrack, WithoutWaypointsTheTrackRunsFromWhereItIsPlacedByItsTravel) {
    engine::Project::EnsureLoaded();
    engine::World w;
    engine::Json def = engine::Templates::Get("templates/mechanisms/elevator.json");
    // Index 2 is the Elevator's place in the template's component list. If that order changes,
    // this test and Riders::Platform have to follow.
    def["components"][2]["travelY"] = 5;
    def["components"][2]["speed"] = 2.5;
    def["position"] = {3, 4, 0};
    engine::Object* p = w.InstantiateJson(def, "elevator");
    auto* e = p->GetComponent<Elevator>();
    // Placed at (3, 4) with a travelY of 5, the track ends at (3, 9). DeltaStep is the share of
    // the track run in a second: 2.5 / 5 = 0.5.
    EXPECT_EQ(e->waypointA, (Vec2{3, 4}));
    EXPECT_EQ(e->waypointB, (Vec2{3, 9}));
    EXPECT_NEAR(e->DeltaStep(), 0.5f, 1e-5f);
}

class Riders : public EnemyScene {
protected:
    /// The elevator template with its track (read at creation) from a to b.
    Elevator* Platform(Vec2 a, Vec2 b) {
        engine::Json def = engine::Templates::Get("templates/mechanisms/elevator.json");
        def["components"][2]["waypointA"] = {a.x, a.y};
        def["components"][2]["waypointB"] = {b.x, b.y};
        engine::Object* o = w.InstantiateJson(def, "elevator");
        return o->GetComponent<Elevator>();
    }
    // The detector sits on a child of the platform, and it is this component, not the Elevator,
    // that the hero holds as its owner.
    ElevatorTrigger* Rider(Elevator* e) { return e->object().GetComponentInChildren<ElevatorTrigger>(); }
    // Handed directly to the trigger callbacks, so a test decides the order of stays and exits
    // itself instead of leaving it to the physics.
    engine::Collider2D& HeroBox() { return *hero->GetComponent<engine::Collider2D>(); }
};

TEST_F(Riders, AnElevatorCarriesTheHeroAndAWalker) {
    LoadFlat();
    Elevator* e = Platform({12, 2.5f}, {12, 6.5f});
    engine::Object* p = &e->object();
    hero->object().SetPosition(Vec2{12.5f, 2.8f});
    EnemyAI* walker = Walker(11.3f, 1, true, 2.8f);
    // Without this the walker could walk off the platform before the end of the ride.
    walker->moveSpeed = 0;
    walker->WaitUntilVisibleState();
    // Time for both riders to land before the platform starts.
    Frames(20);
    e->SetEnabled(true);
    Seconds(2);
    EXPECT_EQ(hero->ElevatorOwner(), Rider(e));
    float top = p->Position().y;
    EXPECT_GT(top, 4);
    // The surface lies 0.25 above the platform's position, so feet at that height mean the rider
    // was carried up and neither sank in nor was left behind.
    EXPECT_NEAR(Feet().y, top + 0.25f, 0.1f);
    EXPECT_NEAR(walker->object().Position().y, top + 0.25f, 0.15f);
    EXPECT_NEAR(Feet().x, 12.5f, 0.1f);
}

TEST_F(Riders, LeavingOnePlatformDoesNotLetGoOfTheNextOne) {
    LoadFlat();
    // The tracks are just 0.1 long, so the platforms stay practically where they are and the
    // result depends on the callbacks alone.
    Elevator* a = Platform({8, 3}, {8, 3.1f});
    Elevator* b = Platform({12, 3}, {12, 3.1f});
    NextStep();
    hero->object().SetPosition(Vec2{12, 3.3f});
    Rider(b)->OnTriggerStay2D(HeroBox());
    ASSERT_EQ(hero->ElevatorOwner(), Rider(b));
    Rider(a)->OnTriggerStay2D(HeroBox()); // still in A's area: not taken over
    EXPECT_EQ(hero->ElevatorOwner(), Rider(b));
    Rider(a)->OnTriggerExit2D(HeroBox());
    EXPECT_EQ(hero->ElevatorOwner(), Rider(b));
    EXPECT_TRUE(hero->StandingOnElevator());
    Rider(b)->OnTriggerExit2D(HeroBox());
    EXPECT_EQ(hero->ElevatorOwner(), nullptr);
}

TEST_F(Riders, BoardsOnlyFromMoreThanDContactYAbove) {
    LoadFlat();
    Elevator* a = Platform({8, 3}, {8, 3.1f});
    NextStep();
    // The platform is at y 3, so the limit has to lie between 0.05 and 0.12 above it.
    for (auto [y, boards] : {std::pair{3.05f, false}, std::pair{3.12f, true}}) {
        // Clears the owner left by the pass before, so that each height is judged by itself.
        hero->DetachElevator();
        hero->object().SetPosition(Vec2{8, y});
        Rider(a)->OnTriggerStay2D(HeroBox());
        EXPECT_EQ(hero->ElevatorOwner() == Rider(a), boards) << y;
    }
}

TEST_F(Riders, AHeroRebornOnThePlatformItDiedOnBoardsItAgain) {
    LoadFlat();
    Elevator* a = Platform({12, 3}, {12, 3.05f});
    hero->object().SetPosition(Vec2{12, 3.3f});
    Frames(30);
    ASSERT_EQ(hero->ElevatorOwner(), Rider(a));
    hero->Die();
    Seconds(1);
    // The hero returns to the spot where it died, so boarding must not depend on it having left
    // the platform's area first.
    gm->Reborn(Vec2{12, 3.3f}, 3);
    Frames(30);
    EXPECT_TRUE(hero->IsAlive());
    EXPECT_EQ(hero->ElevatorOwner(), Rider(a));
}

// The rider rules hold for both kinds of platform: the level's elevator and the development scenes'
// shuttle. The rider detector is the elevator's trigger child, or the shuttle itself.
struct PlatformKind {
    const char* name;
    const char* tmpl;
};
void PrintTo(const PlatformKind& k, std::ostream* os) { *os << k.name; }
class PlatformRiderRules : public Riders, public ::testing::WithParamInterface<PlatformKind> {
protected:
    // Returns the component that acts as the rider detector, as the base type: the callbacks are
    // called through it and the hero's owner is compared with it, whichever kind of platform it
    // is.
    engine::Component* Place(Vec2 at) {
        engine::Object* o = w.Instantiate(engine::TemplateRef{GetParam().tmpl}, {at.x, at.y, 0});
        EXPECT_NE(o, nullptr);
        // The child trigger is looked for first; a platform without one, the shuttle, is its own
        // detector.
        if (auto* e = o->GetComponentInChildren<ElevatorTrigger>()) return e;
        return o->GetComponent<ShuttlePlatform>();
    }
};

TEST_P(PlatformRiderRules, OnlyTheHerosOwnPlatformLetsItGoAndALostRiderBoardsAgain) {
    LoadFlat();
    engine::Component* a = Place({8, 3});
    engine::Component* b = Place({12, 3});
    NextStep();
    hero->object().SetPosition(Vec2{12, 3.3f});
    b->OnTriggerStay2D(HeroBox());
    ASSERT_EQ(hero->ElevatorOwner(), b);
    a->OnTriggerStay2D(HeroBox()); // still in A's area: not taken over
    EXPECT_EQ(hero->ElevatorOwner(), b);
    a->OnTriggerExit2D(HeroBox()); // leaving A lets go of nothing
    EXPECT_EQ(hero->ElevatorOwner(), b);
    // The hero lost its platform without leaving B's area (a death, a reborn): B takes it again.
    hero->DetachElevator();
    b->OnTriggerStay2D(HeroBox());
    EXPECT_EQ(hero->ElevatorOwner(), b);
    b->OnTriggerExit2D(HeroBox());
    EXPECT_EQ(hero->ElevatorOwner(), nullptr);
    // From below (within dContactY of the platform) nobody boards.
    hero->object().SetPosition(Vec2{8, 3.05f});
    // The hero has no owner at this point, so the height alone can be what keeps it from boarding.
    a->OnTriggerStay2D(HeroBox());
    EXPECT_EQ(hero->ElevatorOwner(), nullptr);
}
INSTANTIATE_TEST_SUITE_P(Kinds, PlatformRiderRules,
                         ::testing::Values(PlatformKind{"elevator", "templates/mechanisms/elevator.json"},
                                           PlatformKind{"shuttle", "templates/level/moving_platform.json"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The edge has to run from the bridge's origin to the sprite's tiled width, here from (0, 0) to
// (5, 0); the sprite's height of 0.5 plays no part. With the adjustment off the points must stay
// as they were.
TEST(Bridges, TheWalkableEdgeSpansTheDrawnWidth) {
    engine::Project::EnsureLoaded();
    engine::World w;
    for (bool adjust : {true, false}) {
        engine::Object* o = w.CreateObject("Bridge");
        auto* sr = o->AddComponent<engine::SpriteRenderer>();
        sr->SetSprite(engine::AssetRef<engine::Sprite>{"sprites/items/platform.svg"});
        sr->drawMode = engine::SpriteDrawMode::Tiled;
        sr->size = {5, 0.5f};
        auto* edge = o->AddComponent<engine::EdgeCollider2D>();
        o->AddComponent<Bridge>()->adjustColliderWhenStart = adjust;
        // A copy taken before the first frame, because that is when the bridge changes its edge.
        auto before = edge->points;
        w.Frame(0.02f);
        if (adjust) {
            // Must be an ASSERT: with fewer points the lines below would read past the end.
            ASSERT_EQ(edge->points.size(), 2u);
            EXPECT_EQ(edge->points[0], (Vec2{0, 0}));
            EXPECT_NEAR(edge->points[1].x, 5, 1e-5f);
            EXPECT_EQ(edge->points[1].y, 0);
        } else {
            EXPECT_EQ(edge->points, before);
        }
    }
}

} // namespace
} // namespace game::testing
