// The walking enemy in the flat developer scene: patrol turns, contact damage against a stomp,
// kills by weapons and bricks, the count of kills, and a dead enemy staying dead.
#include "engine/core/Time.hpp"
#include "engine/physics/Collider2D.hpp"
#include "game/core/PlayerData.hpp"
#include "engine/physics/Physics2D.hpp"
#include "game/items/Axe.hpp"
#include "game/enemies/EnemyTrigger.hpp"
#include "tests/game/enemies/EnemyScene.hpp"

namespace game::testing {
namespace {

using State = EnemyAI::State;

// The sign of blockX picks the obstacle, so one number is enough for three kinds of scene. In
// "wallLeft" the value 7 builds a wall from 7 to 8 and the walker starts at 10 facing left; in
// "ledgeEnd" the value -13 ends a raised ledge at 13, and maxX 13.2 allows its position to pass
// the edge by at most 0.2.
struct TurnCase {
    const char* name;
    float startX;
    int face;
    float idle; // idleTimeWhenCollide
    float blockX; // > 0: a wall block at this x; < 0: a gap (ground removed) right of -blockX; 0: other walker
    float minX, maxX; // the walker stays within these while patrolling
};
// GoogleTest finds this overload by argument type and prints the case name in a failure instead of
// the raw bytes of the struct.
void PrintTo(const TurnCase& c, std::ostream* os) {
    *os << c.name;
}
class WalkerTurns : public EnemyScene, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(WalkerTurns, TurnsBackAndStaysOnItsSide) {
    LoadFlat();
    // The hero has to stay away from the patrol, since a contact could hurt it or kill the walker
    // and spoil the checks on turning.
    hero->object().SetPosition(engine::Vec2{2, kGroundTop}); // out of the way
    const TurnCase& c = GetParam();
    EnemyAI* other = nullptr;
    if (c.blockX > 0) Block(c.blockX, kGroundTop, c.blockX + 1, kGroundTop + 2);
    if (c.blockX < 0) {
        // A raised ledge ending at -blockX: walking off its end would be a fall.
        Block(8, kGroundTop, -c.blockX, kGroundTop + 1);
    }
    // The second walker starts three units to the right and faces the opposite way, so the two
    // close in on each other: for startX 6 it stands at 9 and faces left.
    if (c.blockX == 0) other = Walker(c.startX + 3, -c.face);
    // On the ledge the walker has to start one unit higher, on top of the block from 8 to 13, or
    // it would begin inside it.
    EnemyAI* ai = Walker(c.startX, c.face, true, c.blockX < 0 ? kGroundTop + 1 : kGroundTop);
    ai->idleTimeWhenCollide = c.idle;
    // Read from the mover and not from the case, so that the comparison in the loop is between two
    // readings of the same field.
    int firstFace = ai->controller->faceDir;
    bool turned = false, idled = false;
    for (int i = 0; i < 60 * 6; ++i) {
        Frame();
        float x = X(ai);
        ASSERT_GE(x, c.minX) << "frame " << i;
        ASSERT_LE(x, c.maxX) << "frame " << i;
        // Enemies do not collide with each other: only the rays keep them apart.
        if (other) {
            // The first walker must stay on the left with more than 0.8 between the two positions.
            // A pair that passed through each other would break this even if both stayed within
            // minX and maxX.
            ASSERT_LT(x + 0.8f, X(other)) << "frame " << i;
        }
        // Both flags are sticky because a walker may turn twice or finish idling before the loop
        // ends; looking only at the last frame could miss it.
        turned |= ai->controller->faceDir != firstFace;
        idled |= ai->CurrentState() == State::IDLE;
    }
    EXPECT_TRUE(turned);
    // This works in both directions: a positive idle time has to show the IDLE state at least
    // once, and an idle time of 0 ("wallRightAtOnce") must turn without any frame in IDLE.
    EXPECT_EQ(idled, c.idle > 0);
    EXPECT_TRUE(ai->IsAlive());
    if (other) {
        EXPECT_TRUE(other->IsAlive());
    }
}
INSTANTIATE_TEST_SUITE_P(
    Cases, WalkerTurns,
    ::testing::Values(TurnCase{"wallRightIdles", 12, 1, 1, 14, 1, 14},
                      TurnCase{"wallRightAtOnce", 12, 1, 0, 14, 1, 14},
                      TurnCase{"wallLeft", 10, -1, 0.5f, 7, 7.5f, 17},
                      TurnCase{"ledgeEnd", 10, 1, 0.3f, -13, 8, 13.2f},
                      TurnCase{"otherWalker", 6, 1, 0.2f, 0, 1, 17}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EnemyScene, StartFacesTheArtWithTheMoverAndGivesEachEnemyItsDepth) {
    LoadFlat();
    // Taken before the two walkers exist, because both the expected count and the expected depths
    // are counted from it.
    int before = gm->EnemiesCount();
    engine::Object* a = w.Instantiate(engine::TemplateRef{"templates/enemies/walker.json"}, {10, kGroundTop, 0});
    engine::Object* b = w.Instantiate(engine::TemplateRef{"templates/enemies/walker.json"}, {14, kGroundTop, 0});
    a->SetLocalScale({-1, 1}); // faces left while the mover faces right
    // The facing has to be set before the step below, which is where the art is matched to it.
    b->GetComponent<EnemyAI>()->controller->faceDir = -1;
    b->SetLocalScale({-1, 1}); // already matches
    // One step is enough for both walkers to be registered, given a depth and turned to match
    // their movers.
    NextStep();
    // The mover wins over the art: the first walker's scale is flipped to positive, while the
    // second, already in agreement, keeps its negative scale.
    EXPECT_GT(a->LocalScale().x, 0);
    EXPECT_LT(b->LocalScale().x, 0);
    EXPECT_EQ(gm->EnemiesCount(), before + 2);
    float za = a->Position().z, zb = b->Position().z;
    // Each enemy gets the number of enemies before it times enemy_dz. With 2 enemies present the
    // new ones lie at 2 and 3 times enemy_dz. The smaller value and the absolute difference are
    // used so that the test does not depend on which of the two comes first.
    EXPECT_NEAR(std::min(za, zb), before * gm->enemy_dz, 1e-5f);
    EXPECT_NEAR(std::fabs(zb - za), gm->enemy_dz, 1e-5f);
}

TEST_F(EnemyScene, TrappedBetweenWallsTurnsAtMostOncePerMinTimeThenIdles) {
    LoadFlat();
    hero->object().SetPosition(engine::Vec2{2, kGroundTop});
    // The walls leave a free space from 10 to 11.2, and the walker starts in its middle at 10.6.
    // With so little room it meets the opposite wall soon after a turn, before the minimum time
    // has passed.
    Block(9, kGroundTop, 10, kGroundTop + 2);
    Block(11.2f, kGroundTop, 12, kGroundTop + 2);
    EnemyAI* ai = Walker(10.6f, 1);
    // With no idle time a blocked walker turns at once, so minTimeBeforeReverse is the only thing
    // that holds back the next turn.
    ai->idleTimeWhenCollide = 0;
    ai->minTimeBeforeReverse = 0.25f;
    int turns = 0, face = ai->controller->faceDir;
    // A negative time means that no turn has been seen yet, so the first turn has nothing to be
    // measured against.
    double lastTurn = -1;
    for (int i = 0; i < 60 * 4; ++i) {
        Frame();
        if (ai->controller->faceDir != face) {
            face = ai->controller->faceDir;
            double now = engine::Time::Now();
            // The spacing is checked only while the idle time is still 0. Once the walker has
            // changed it, turns follow the idling and not the minimum time. The small tolerance
            // absorbs rounding in the summed frame times.
            if (lastTurn >= 0 && ai->idleTimeWhenCollide <= 0) {
                EXPECT_GE(now - lastTurn, 0.25 - 1e-6);
            }
            lastTurn = now;
            ++turns;
        }
    }
    // Without at least one turn the spacing check in the loop would never have run.
    EXPECT_GE(turns, 1);
    EXPECT_FLOAT_EQ(ai->idleTimeWhenCollide, 1); // the too-early block switched it to idling
}

// Only ATONIC is forced onto the walker by the test; a case with MOVE keeps the state the walker
// has after it is woken.
struct ContactCase {
    const char* name;
    bool fromAbove;
    bool canBeCrushed;
    State state;
    bool heroHurt;
    bool enemyDead;
};
void PrintTo(const ContactCase& c, std::ostream* os) {
    *os << c.name;
}
class WalkerContact : public EnemyScene, public ::testing::WithParamInterface<ContactCase> {};

TEST_P(WalkerContact, SideContactHurtsTheHeroAStompKillsTheEnemy) {
    LoadFlat();
    const ContactCase& c = GetParam();
    EnemyAI* ai = Walker(9, 1);
    ai->canBeCrushed = c.canBeCrushed;
    // Standing still keeps the walker under the hero dropped at x 9, and makes the side contact
    // depend on the hero's walk alone.
    ai->moveSpeed = 0;
    // Called before the state is overwritten below, so that nothing this call sets can replace
    // ATONIC.
    ai->WaitUntilVisibleState();
    if (c.state == State::ATONIC) {
        ai->state = State::ATONIC; // withdrawn: standing, harmless to touch
    }
    float hp = health->HitPoints();
    if (c.fromAbove) {
        // Same x as the walker and three units above the ground, so the hero falls straight onto
        // it with no key pressed.
        hero->object().SetPosition(engine::Vec2{9, kGroundTop + 3});
    } else {
        hero->object().SetPosition(engine::Vec2{7, kGroundTop});
        Press("right");
    }
    // Stops as soon as the walker dies, so a hero that lands on it gets no further frames in which
    // something else could hurt it. A walker that survives is watched for all 90 frames.
    for (int i = 0; i < 90 && ai->IsAlive(); ++i) Frame();
    Release("right");
    EXPECT_EQ(health->HitPoints() < hp, c.heroHurt);
    EXPECT_EQ(!ai->IsAlive(), c.enemyDead);
    // The state machine and the health must agree: DEAD appears exactly when the walker is no
    // longer alive.
    EXPECT_EQ(ai->CurrentState() == State::DEAD, c.enemyDead);
}
// Touching an atonic walker from the side is harmless, but a stomp still kills it. A walker that
// cannot be crushed turns the stomp into a hit on the hero.
INSTANTIATE_TEST_SUITE_P(Cases, WalkerContact,
                         ::testing::Values(ContactCase{"side", false, true, State::MOVE, true, false},
                                           ContactCase{"stomp", true, true, State::MOVE, false, true},
                                           ContactCase{"stompUncrushable", true, false, State::MOVE, true, false},
                                           ContactCase{"sideAtonic", false, true, State::ATONIC, false, false},
                                           ContactCase{"stompAtonic", true, true, State::ATONIC, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct KillCase {
    const char* name;
    int how; // 0 weapon, 1 brick, 2 crush damage, 3 fall below the death line, 4 the same out of view
    bool active;
    bool dies;
    bool fades; // removed through the fader (else at once after the delay)
};
void PrintTo(const KillCase& c, std::ostream* os) {
    *os << c.name;
}
class WalkerKills : public EnemyScene, public ::testing::WithParamInterface<KillCase> {};

TEST_P(WalkerKills, KillsAreCountedOnceAndTheBodyGoes) {
    LoadFlat();
    hero->object().SetPosition(engine::Vec2{2, kGroundTop});
    const KillCase& c = GetParam();
    EnemyAI* ai = Walker(12, 1, true);
    ai->timeDelayBeforeFade = 0.5f;
    // A disabled component stands for a walker that is off screen; the axe is expected to leave it
    // alive and uncounted.
    if (!c.active) ai->SetEnabled(false);
    // The handle tests false once the object is destroyed, whereas the plain ai pointer would
    // dangle. Later reads through ai therefore have to check root first.
    engine::Handle<engine::Object> root = ai->object().GetHandle();
    // Both counters are read after the walker was created, so count includes it and a kill must
    // bring it to count - 1.
    int count = gm->EnemiesCount(), killed = gm->EnemiesKilled();
    PlayerData* profile = DataManager::PlayerData();
    int profileKills = profile ? profile->killedEnemies : 0;
    Axe* axe = nullptr;
    switch (c.how) {
    case 0: {
        engine::Vec3 from{10, kGroundTop + 0.5f, 0};
        axe = w.Instantiate(engine::TemplateRef{"templates/items/axe.json"}, from)->GetComponent<Axe>();
        axe->Launch(from, 1, 1);
        break;
    }
    case 1: {
        // As the brick probe finds it: the first enemy collider straight above the bumped tile, whose
        // parent carries the logic.
        auto hit = engine::Physics2D::Raycast({12, kGroundTop - 0.1f}, {0, 1}, 0.2f,
                                              engine::LayerMask{1u << engine::Project::LayerIndex("Enemies")});
        // The ray starts 0.1 below the ground top and is 0.2 long, so it reaches 0.1 above it:
        // enough to touch a collider standing there, too short to find anything higher up.
        ASSERT_TRUE(hit);
        ASSERT_NE(hit.collider->object().Parent(), nullptr);
        IHitFromBelow* enemy = hit.collider->object().Parent()->GetComponent<EnemyAI>();
        // Makes sure the ray found this walker and not some other enemy, since the later checks
        // all look at ai.
        ASSERT_EQ(enemy, ai);
        enemy->GetHitFromBrickBelow(gm->damageFromBreak, gm->forceUpFromBreak);
        break;
    }
    case 2: ai->health()->TakeDamage(gm->damageFromCrush); break;
    case 3:
        // The view box reaches below the death line here, so the walker is still switched on there.
        w.FindWithTag("MainCamera")->GetComponent<CameraViewBox>()->margin.y = 8;
        // Without its box collider nothing holds the walker on the ground, and it falls through
        // the floor.
        ai->controller->BoxCollider()->SetEnabled(false);
        break;
    case 4:
        // The view box ends a unit below the view (y -1), the death line is at y -3: the walker is
        // switched off while it falls between the two.
        ASSERT_LT(gm->cameraBottomBound(), -2.5f);
        ai->controller->BoxCollider()->SetEnabled(false);
        break;
    }
    bool sawJump = false;
    for (int i = 0; i < 60 * 4; ++i) {
        Frame();
        // The root test has to come before ai is used, because the frame just run may have
        // destroyed the walker. The jump is recorded here since it is over, and the body gone, by
        // the time of the checks below.
        if (c.how == 1 && root && ai->controller->Body()->Velocity().y > 1) sawJump = true;
        if (!root) break;
    }
    // An exact difference of one catches a missed kill as well as one counted twice, for example
    // by the weapon and again by the removal of the body.
    EXPECT_EQ(gm->EnemiesCount(), c.dies ? count - 1 : count);
    EXPECT_EQ(gm->EnemiesKilled(), c.dies ? killed + 1 : killed);
    // The profile is optional here; without one only the counters of the game master are checked.
    if (profile) {
        EXPECT_EQ(profile->killedEnemies, profileKills + (c.dies ? 1 : 0));
    }
    EXPECT_EQ(!root, c.dies);
    if (axe && c.dies) {
        EXPECT_FALSE(axe->alive); // counted as having hit
    }
    if (c.how == 1) {
        EXPECT_TRUE(sawJump);
    }
}
INSTANTIATE_TEST_SUITE_P(Cases, WalkerKills,
                         ::testing::Values(KillCase{"axe", 0, true, true, true},
                                           KillCase{"axeOffScreenPassesThrough", 0, false, false, false},
                                           KillCase{"brick", 1, true, true, false},
                                           KillCase{"crush", 2, true, true, true},
                                           KillCase{"fallOutOfTheLevel", 3, true, true, true},
                                           KillCase{"fallOutOfTheViewFirst", 4, true, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EnemyScene, AWalkerSwitchedOffInMidAirFallsOnAndDiesAtTheDeathLine) {
    LoadFlat();
    hero->object().SetPosition(engine::Vec2{2, kGroundTop});
    EnemyAI* ai = Walker(12, 1);
    engine::Handle<engine::Object> root = ai->object().GetHandle();
    ai->controller->BoxCollider()->SetEnabled(false);
    bool switchedOff = false;
    // Starts far above the scene, so the first frame with the walker enabled replaces it.
    float lowestOn = 100;
    for (int i = 0; i < 60 * 3 && ai->CurrentState() != State::DEAD; ++i) {
        Frame();
        // Sampled only while the component is enabled, so the result is the lowest point the
        // walker reached before it was switched off.
        if (ai->enabled()) lowestOn = std::min(lowestOn, ai->controller->Body()->Position().y);
        switchedOff |= !ai->enabled();
    }
    EXPECT_TRUE(switchedOff) << "the view box let go of the walker above the death line";
    // The last enabled height lies above the death line, so the crossing happened while the walker
    // was disabled. Together with the DEAD state below this shows that the death line works
    // without the enemy's own updates.
    EXPECT_GT(lowestOn, gm->cameraBottomBound());
    EXPECT_EQ(ai->CurrentState(), State::DEAD);
    EXPECT_LT(ai->controller->Body()->Position().y, gm->cameraBottomBound());
}

// The hero starts three units to one side and holds the key that leads through the walker's place,
// so each case covers approach, overlap and leaving.
struct PushCase {
    const char* name;
    float heroX; // where the hero starts
    const char* press;
    float walkerSpeed;
};
void PrintTo(const PushCase& c, std::ostream* os) {
    *os << c.name;
}
class HeroAgainstWalker : public EnemyScene, public ::testing::WithParamInterface<PushCase> {};

TEST_P(HeroAgainstWalker, TheHeroDoesNotPushAWalker) {
    LoadFlat();
    const PushCase& c = GetParam();
    EnemyAI* ai = Walker(10, 1);
    ai->moveSpeed = c.walkerSpeed;
    ai->idleTimeWhenCollide = 100; // a turn would move it back by itself
    ai->WaitUntilVisibleState();
    hero->object().SetPosition(engine::Vec2{c.heroX, kGroundTop});
    float hp = health->HitPoints();
    // A few frames pass before the start is recorded, so that any settling after the hero was
    // placed is not mistaken for a push.
    Frames(5);
    float start = X(ai);
    Press(c.press);
    float heroMin = Feet().x, heroMax = Feet().x;
    for (int i = 0; i < 90; ++i) {
        Frame();
        heroMin = std::min(heroMin, Feet().x);
        heroMax = std::max(heroMax, Feet().x);
        // The frame has already run, hence i + 1. At speed 0.5 the walker should be half a kFrame
        // further after the first frame and 45 times kFrame after the ninetieth; at speed 0 it
        // should not move at all.
        float expected = start + c.walkerSpeed * static_cast<float>(i + 1) * kFrame;
        // Only its own walk moves it (within a physics step of drift).
        ASSERT_NEAR(X(ai), expected, 0.1f) << "frame " << i;
        ASSERT_NEAR(ai->object().Position().y, kGroundTop, 0.05f) << "frame " << i;
    }
    Release(c.press);
    // The hero's extremes must lie on both sides of the walker's final place, which fits an
    // approach from the left as well as from the right.
    EXPECT_LT(heroMin, X(ai));
    EXPECT_GT(heroMax, X(ai)) << "the hero went through the walker's place";
    EXPECT_LT(health->HitPoints(), hp) << "the contact is the trigger's: it hurts";
}
INSTANTIATE_TEST_SUITE_P(Cases, HeroAgainstWalker,
                         ::testing::Values(PushCase{"standingFromTheLeft", 7, "right", 0},
                                           PushCase{"standingFromTheRight", 13, "left", 0},
                                           PushCase{"walkingTowardsTheHero", 13, "left", 0.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EnemyScene, FadesOutAfterTheDelayThenGoes) {
    LoadFlat();
    hero->object().SetPosition(engine::Vec2{2, kGroundTop});
    EnemyAI* ai = Walker(12, 1);
    ai->timeDelayBeforeFade = 1;
    engine::Handle<engine::Object> root = ai->object().GetHandle();
    ai->health()->Die();
    Seconds(0.9f);
    // Checked with a fatal assertion because the lines below read through ai, which is valid only
    // while the object exists. At 0.9 s the delay of 1 s has not run out.
    ASSERT_TRUE(root);
    EXPECT_EQ(ai->CurrentState(), State::DEAD);
    // The trigger is off while the body is still there, so the remains cannot hurt the hero.
    EXPECT_FALSE(ai->Trigger()->enabled());
    // Brings the total to 2.4 s, well past the 1 s delay plus the fade.
    Seconds(1.5f); // the fade itself takes half a second
    EXPECT_FALSE(root);
}

TEST_F(EnemyScene, ADeadEnemyNeitherTurnsNorAttacksNorRevives) {
    LoadFlat();
    hero->object().SetPosition(engine::Vec2{2, kGroundTop});
    Block(13, kGroundTop, 14, kGroundTop + 2);
    EnemyAI* ai = Walker(12, 1);
    ai->idleTimeWhenCollide = 1;
    // Far longer than the test runs, so the body is not removed and ai stays valid to the end.
    ai->timeDelayBeforeFade = 10;
    for (int i = 0; i < 120 && ai->CurrentState() != State::IDLE; ++i) Frame();
    ASSERT_EQ(ai->CurrentState(), State::IDLE); // waiting to turn
    int face = ai->controller->faceDir;
    float x = X(ai);
    ai->health()->Die();
    // Read after the death and before the trigger calls, so that a hit from either of them would
    // show.
    float hp = health->HitPoints();
    // The handlers are called directly, because a disabled trigger would not deliver these
    // contacts and the guard for the dead state would go untested.
    ai->OnPlayerTriggerStay(*hero->GetComponent<engine::Collider2D>());
    ai->OnPlayerTriggerEnter(*hero->GetComponent<engine::Collider2D>());
    ai->WaitUntilVisibleState();
    // Twice the idle time of 1 s: a turn still pending from before the death would have happened
    // by now.
    Seconds(2);
    EXPECT_EQ(ai->CurrentState(), State::DEAD);
    EXPECT_EQ(ai->controller->faceDir, face);
    EXPECT_NEAR(X(ai), x, 0.05f);
    EXPECT_FLOAT_EQ(health->HitPoints(), hp);
    EXPECT_FALSE(ai->health()->canReceiveDamage);
}

// A dead enemy is counted once: struck again by a brick, by damage or by an axe thrown at it, it
// adds no kill and no experience, and the axe flies on.
TEST_F(EnemyScene, ADeadEnemyHitAgainIsNotCountedAgain) {
    LoadFlat();
    hero->object().SetPosition(engine::Vec2{2, kGroundTop});
    EnemyAI* ai = Walker(12, 1);
    ai->moveSpeed = 0;
    ai->timeDelayBeforeFade = 10;
    const int count = gm->EnemiesCount(), killed = gm->EnemiesKilled();
    PlayerData* profile = DataManager::PlayerData();
    ASSERT_NE(profile, nullptr);
    const int kills = profile->killedEnemies, expa = profile->expaPoints;
    ai->health()->Die();
    // No frame runs between the death and these checks, so the counting has to happen inside Die
    // itself.
    EXPECT_EQ(gm->EnemiesCount(), count - 1);
    EXPECT_EQ(gm->EnemiesKilled(), killed + 1);
    EXPECT_EQ(profile->killedEnemies, kills + 1);
    EXPECT_EQ(profile->expaPoints, expa + ai->expaPoints);

    // Each way of striking the body is tried in turn, and the totals are compared once at the end
    // with the same values as after the first death.
    ai->GetHitFromBrickBelow(gm->damageFromBreak, gm->forceUpFromBreak);
    ai->health()->TakeDamage(gm->damageFromCrush);
    ai->health()->Die();
    // The axe starts one unit to the left of the body and flies right, so it has to cross it.
    engine::Vec3 from{11, kGroundTop + 0.5f, 0};
    Axe* axe = w.Instantiate(engine::TemplateRef{"templates/items/axe.json"}, from)->GetComponent<Axe>();
    axe->Launch(from, 1, 1);
    Seconds(0.4f); // past the body, still in flight
    EXPECT_TRUE(axe->alive) << "a dead enemy does not stop an axe";
    EXPECT_EQ(gm->EnemiesCount(), count - 1);
    EXPECT_EQ(gm->EnemiesKilled(), killed + 1);
    EXPECT_EQ(profile->killedEnemies, kills + 1);
    EXPECT_EQ(profile->expaPoints, expa + ai->expaPoints);
}

} // namespace
} // namespace game::testing
