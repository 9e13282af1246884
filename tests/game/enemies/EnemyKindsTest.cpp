// What every enemy kind shares, as the player meets it: a side contact hurts the hero, a stomp hurts
// the enemy instead (unless it cannot be crushed), weapons and bricks kill it, and each kill is
// counted once with its experience however often the body is struck afterwards.
#include <cmath>

#include "game/core/PlayerData.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/physics/Collider2D.hpp"
#include "game/core/DataManager.hpp"
#include "game/enemies/EnemyContact.hpp"
#include "game/enemies/EnemyDeath.hpp"
#include "game/items/Axe.hpp"
#include "tests/game/enemies/EnemyKinds.hpp"

namespace game::testing {
namespace {

// Puts each enemy template through three parameterised suites: contact with the hero, kills by
// axe, brick or crush, and switching on and off by the camera. A row holds the test's name, the
// template and the height added to the ground top when the kind is placed. The first two suites
// combine the rows with case tables that carry the expected outcome, so a new row gets every case.
// Tests load the flat scene first, then place the enemy, run frames and compare with values read
// beforehand.
const EnemyKind kKinds[] = {
    {"walker", "templates/enemies/walker.json", 0},
    {"acidPlant", "templates/enemies/acid_plant.json", 1.46f},
    {"spider", "templates/enemies/spider.json", -0.04f},
    {"plant", "templates/enemies/biting_plant.json", -0.14f},
    {"flyer", "templates/enemies/flying.json", -0.1f},
    {"armoured", "templates/enemies/armoured_walker.json", 0},
    {"archer", "templates/enemies/archer.json", 0},
};

enum class Touch { Side, Stomp, StompUncrushable };
// The two flags are the expected outcome: an uncrushable enemy under a stomp survives and the hero
// is hurt, as in a side contact.
struct KindContactCase {
    const char* name;
    Touch touch;
    bool heroHurt;
    bool enemyDead;
};

class KindContact : public KindScene,
                    public ::testing::WithParamInterface<std::tuple<EnemyKind, KindContactCase>> {};

TEST_P(KindContact, SideContactHurtsTheHeroAStompKillsTheEnemy) {
    LoadFlat();
    const auto& [kind, c] = GetParam();
    engine::Object* o = Place(kind, 9);
    SetCrushable(*o, c.touch != Touch::StompUncrushable);
    float hp = health->HitPoints();
    if (c.touch == Touch::Side) {
        // The hero starts two units left of the enemy at x 9 and walks into it; in the stomp cases
        // it is dropped from three units above with no button held.
        hero->object().SetPosition(engine::Vec2{7, kGroundTop});
        Press("right");
    } else {
        hero->object().SetPosition(engine::Vec2{9, kGroundTop + 3});
    }
    // This pointer belongs to the body, so it may be used only while the handle below still holds;
    // the loop therefore tests the handle first.
    IHitFromBelow* enemy = Hittable(*o);
    // A body may go at once when killed (the biting plant drops into its hiding place).
    engine::Handle<engine::Object> root = o->GetHandle();
    // Stops at the death, while an enemy expected to live has to last all 90 frames.
    for (int i = 0; i < 90 && root && enemy->IsAlive(); ++i) Frame();
    Release("right");
    EXPECT_EQ(health->HitPoints() < hp, c.heroHurt);
    EXPECT_EQ(!root || !enemy->IsAlive(), c.enemyDead);
    if (root) {
        EXPECT_EQ(Dead(*o), c.enemyDead);
    }
}
INSTANTIATE_TEST_SUITE_P(
    Cases, KindContact,
    ::testing::Combine(::testing::ValuesIn(kKinds),
                       ::testing::Values(KindContactCase{"side", Touch::Side, true, false},
                                         KindContactCase{"stomp", Touch::Stomp, false, true},
                                         KindContactCase{"stompUncrushable", Touch::StompUncrushable, true, false})),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
    });

enum class How { Axe, AxeOffScreen, Brick, Crush };
struct KindKillCase {
    const char* name;
    How how;
    bool dies;
};

class KindKills : public KindScene, public ::testing::WithParamInterface<std::tuple<EnemyKind, KindKillCase>> {};

TEST_P(KindKills, EachKillIsCountedOnceHoweverOftenTheBodyIsStruck) {
    LoadFlat();
    // Ten units from the enemy, so that only the chosen weapon strikes it.
    hero->object().SetPosition(engine::Vec2{2, kGroundTop});
    const auto& [kind, c] = GetParam();
    int count = gm->EnemiesCount(), killed = gm->EnemiesKilled();
    // In the off-screen case the enemy is left switched off, and the axe thrown at it must do
    // nothing.
    engine::Object* o = Place(kind, 12, 1, c.how != How::AxeOffScreen);
    ASSERT_EQ(gm->EnemiesCount(), count + 1);
    // From here the count includes this enemy, so a kill has to bring it back to the value before
    // the placing.
    count += 1;
    engine::Handle<engine::Object> root = o->GetHandle();
    PlayerData* profile = DataManager::PlayerData();
    ASSERT_NE(profile, nullptr);
    // Only differences from these values are compared, so whatever the profile already holds does
    // not matter.
    const int kills = profile->killedEnemies, expa = profile->expaPoints;
    // Starts two units left of the enemy and half a unit above the ground. The same throw serves
    // for the first kill and for the strike at the dead body.
    auto throwAxe = [&] {
        engine::Vec3 from{10, kGroundTop + 0.5f, 0};
        Axe* axe = w.Instantiate(engine::TemplateRef{"templates/items/axe.json"}, from)->GetComponent<Axe>();
        axe->Launch(from, 1, 1);
        return axe;
    };
    Axe* axe = nullptr;
    switch (c.how) {
    case How::Axe:
    case How::AxeOffScreen: axe = throwAxe(); break;
    case How::Brick: {
        // As the brick probe finds it: the first enemy collider straight above the bumped tile, whose
        // parent carries the logic.
        auto hit = engine::Physics2D::Raycast({12, kGroundTop - 0.1f}, {0, 1}, 0.2f,
                                              engine::LayerMask{1u << engine::Project::LayerIndex("Enemies")});
        ASSERT_TRUE(hit);
        ASSERT_NE(hit.collider->object().Parent(), nullptr);
        IHitFromBelow* enemy = Hittable(*hit.collider->object().Parent());
        // The parent of the collider found must lead to the same logic as the placed root, or the
        // brick would strike something else.
        ASSERT_EQ(enemy, Hittable(*o));
        enemy->GetHitFromBrickBelow(gm->damageFromBreak, gm->forceUpFromBreak);
        break;
    }
    // Damage goes straight to the health here, with no contact or stomp involved.
    case How::Crush: o->GetComponent<Health>()->TakeDamage(gm->damageFromCrush); break;
    }
    // Long enough for the axe to cover the two units; experience is read only afterwards.
    Seconds(0.4f);
    if (c.how == How::AxeOffScreen) {
        EXPECT_FLOAT_EQ(o->GetComponent<Health>()->damageTaken, 0) << "an enemy switched off takes no hit";
    }
    // Read after the kill but before the further strikes. If the kill gives 10, the difference
    // must still be 10 at the end; a second count would make it 20.
    const int expaOf = c.dies ? profile->expaPoints - expa : 0;
    // Some bodies are gone by now, and then there is nothing left to strike.
    if (c.dies && root) {
        // Struck again after its death: nothing more is counted.
        Hittable(*o)->GetHitFromBrickBelow(gm->damageFromBreak, gm->forceUpFromBreak);
        o->GetComponent<Health>()->Die();
        // Not every kind needs to have this component; where it exists, a touch by the hero must
        // not count the kill again either.
        if (EnemyContact* contact = o->GetComponent<EnemyContact>()) {
            contact->OnPlayerTriggerEnter(*hero->GetComponent<engine::Collider2D>());
        }
        Axe* second = throwAxe();
        Seconds(0.4f);
        EXPECT_TRUE(second->alive) << "a dead enemy does not stop an axe";
    }
    // Gives the body time to go, and lets a late second count show up in the checks below.
    Seconds(3);
    EXPECT_EQ(gm->EnemiesCount(), c.dies ? count - 1 : count);
    EXPECT_EQ(gm->EnemiesKilled(), c.dies ? killed + 1 : killed);
    EXPECT_EQ(profile->killedEnemies, kills + (c.dies ? 1 : 0));
    EXPECT_EQ(profile->expaPoints - expa, expaOf);
    if (c.dies) {
        EXPECT_GT(expaOf, 0);
    }
    if (axe && c.dies) {
        EXPECT_FALSE(axe->alive) << "the axe counts as having hit";
    }
    // Works both ways: an enemy that was not killed must still be there.
    EXPECT_EQ(!root, c.dies) << "a dead body goes (faded out or dropped out of the view)";
}
INSTANTIATE_TEST_SUITE_P(Cases, KindKills,
                         ::testing::Combine(::testing::ValuesIn(kKinds),
                                            ::testing::Values(KindKillCase{"axe", How::Axe, true},
                                                              KindKillCase{"axeOffScreen", How::AxeOffScreen, false},
                                                              KindKillCase{"brick", How::Brick, true},
                                                              KindKillCase{"crush", How::Crush, true})),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

} // namespace
} // namespace game::testing

namespace game::testing {
namespace {

class KindSwitchedOn : public KindScene, public ::testing::WithParamInterface<EnemyKind> {};

TEST_P(KindSwitchedOn, TheCameraSwitchesItOnNearTheViewAndOffFarFromIt) {
    LoadFlat();
    hero->object().SetPosition(engine::Vec2{2, kGroundTop});
    const EnemyKind& kind = GetParam();
    // Instantiated directly and never enabled by the test, so the camera alone can switch it on.
    engine::Object* o = w.Instantiate(engine::TemplateRef{kind.templ}, {9, kGroundTop + kind.dy, 0});
    ASSERT_NE(o, nullptr);
    Frames(3);
    EXPECT_TRUE(Behaviour(*o)->enabled()) << "placed in view, it is switched on by the camera alone";
    // Only x changes, so distance from the view is the one reason for switching off.
    o->SetPosition(engine::Vec3{200, kGroundTop + kind.dy, 0});
    Frames(3);
    EXPECT_FALSE(Behaviour(*o)->enabled()) << "far from the view it is switched off";
}
INSTANTIATE_TEST_SUITE_P(Cases, KindSwitchedOn, ::testing::ValuesIn(kKinds),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace game::testing
