// Skill points: what each step costs, refusals that change nothing, the maximum judged without the
// hero's bonus, and a point spent between levels reaching the hero the next level creates.
#include <gtest/gtest.h>

#include "game/core/PlayerData.hpp"
#include "game/quests/SkillUpgrades.hpp"
#include "tests/game/level/LevelScene.hpp"

namespace game::testing {
namespace {

Configuration Shipped() {
    return Configuration::LoadAsset();
}

TEST(SkillUpgrades, EachStepCostsOneMoreThanTheLast) {
    const Configuration config = Shipped();
    PlayerData p(config);
    struct Case {
        std::uint16_t invested;
        int cost;
    };
    for (const Case c : {Case{0, 1}, Case{1, 2}, Case{3, 3}, Case{6, 4}}) {
        p.spHealthPoints = c.invested;
        EXPECT_EQ(SkillUpgrades::CostToUp(p, config, "health_points"), c.cost) << c.invested;
    }
    EXPECT_EQ(SkillUpgrades::CostToUp(p, config, "no_such_skill"), 0);
    EXPECT_EQ(SkillUpgrades::Up(p, config, "no_such_skill"), SkillUpgrades::Result::UnknownSkill);
}

TEST(SkillUpgrades, ARefusedStepChangesNothingAndSaysWhy) {
    const Configuration config = Shipped();
    PlayerData p(config);
    ASSERT_EQ(p.level, 1);
    const PlayerData before = p;
    const auto lacks = SkillUpgrades::Up(p, config, "jump_force");
    EXPECT_EQ(lacks, SkillUpgrades::Result::LacksPoints) << "level 1 has no free points";
    EXPECT_EQ(SkillUpgrades::RefusalKey(lacks), "sp_lacks");
    EXPECT_EQ(p, before);

    // Move speed: 6 + 0.25 a step up to 9 is twelve steps, 78 points in all.
    p.level = 200;
    p.spMoveSpeed = 78;
    EXPECT_TRUE(SkillUpgrades::AtMaximum(p, config, "move_speed"));
    const PlayerData full = p;
    const auto max = SkillUpgrades::Up(p, config, "move_speed");
    EXPECT_EQ(max, SkillUpgrades::Result::MaxReached);
    EXPECT_EQ(SkillUpgrades::RefusalKey(max), "max_skill_reached");
    EXPECT_EQ(p, full);
    EXPECT_FALSE(SkillUpgrades::IsPossibleToUp(p, config, "move_speed"));
}

// A hero whose bonus lifts the shown value over the maximum can still buy the steps its points
// have not bought yet.
TEST(SkillUpgrades, TheMaximumIgnoresTheHerosBonus) {
    const Configuration config = Shipped();
    PlayerData p(config);
    p.heroId = "mira"; // +0.5 move speed
    ASSERT_GT(config.GetHero("mira").extraMoveSpeed, 0);
    p.level = 200;
    p.spMoveSpeed = 66; // eleven steps: 8.75 bought, 9.25 with the bonus
    EXPECT_GE(p.moveSpeed(config), config.GetSkill("move_speed").maxValue);
    EXPECT_FALSE(SkillUpgrades::AtMaximum(p, config, "move_speed"));
    EXPECT_EQ(SkillUpgrades::CostToUp(p, config, "move_speed"), 12);
    EXPECT_EQ(SkillUpgrades::Up(p, config, "move_speed"), SkillUpgrades::Result::Upgraded);
    EXPECT_EQ(p.spMoveSpeed, 78);
    EXPECT_TRUE(SkillUpgrades::AtMaximum(p, config, "move_speed"));
}

using SkillUpgradesInPlay = LevelScene;

TEST_F(SkillUpgradesInPlay, APointSpentReachesTheHeroOfTheNextLevel) {
    Load("1-1");
    Frames(2);
    PlayerData& p = *DataManager::PlayerData();
    const Configuration& config = *gm->Config();
    const float speed0 = hero->MoveSpeed(), jump0 = hero->JumpForce();
    p.level = 3; // two free points
    ASSERT_EQ(SkillUpgrades::Up(p, config, "move_speed"), SkillUpgrades::Result::Upgraded);
    ASSERT_EQ(SkillUpgrades::Up(p, config, "jump_force"), SkillUpgrades::Result::Upgraded);
    EXPECT_EQ(p.skillPoints(), 0);
    EXPECT_EQ(SkillUpgrades::Up(p, config, "move_speed"), SkillUpgrades::Result::LacksPoints)
        << "its second step costs 2";
    EXPECT_EQ(hero->MoveSpeed(), speed0) << "the hero in play keeps its values";

    w.LoadSceneNow("1-2");
    gm = GameMaster::Instance;
    ASSERT_NE(gm, nullptr);
    hero = gm->PlayerHero();
    ASSERT_NE(hero, nullptr);
    Frames(2);
    const Skill& move = config.GetSkill("move_speed");
    EXPECT_FLOAT_EQ(hero->MoveSpeed(), speed0 + move.increment);
    EXPECT_FLOAT_EQ(hero->JumpForce(), jump0 + config.GetSkill("jump_force").increment);
}

} // namespace
} // namespace game::testing
