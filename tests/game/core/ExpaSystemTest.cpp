/*
 * Checks how a hero's level maps to the points it needs and the points gained before it. Setup
 * takes a zero-based level index, so the cases pass hero level minus one. The object remembers its
 * current index: Setup and SetPointsByLevel move it, and the point queries answer for it.
 */
#include "game/core/ExpaSystem.hpp"

#include <gtest/gtest.h>

#include "game/core/Configuration.hpp"

namespace game {
namespace {

// Each pair is the last zero-based index a stage covers and its requirement; 0 leaves the last
// stage open-ended. Index 0 costs the basic 100, indexes 1 to 5 cost 150, 6 to 10 cost 300, so
// hero level 12 has gained 100 + 5*150 + 5*300 = 2350.
const std::vector<ExpaSystem::Stage> kExample = {{5, 150}, {10, 300}, {0, 500}};

TEST(ExpaSystem, WorkedExample) {
    struct Case {
        int heroLevel, requirement, gained;
    } cases[] = {{1, 100, 0},   {2, 150, 100},   {3, 150, 250},   {6, 150, 700},
                 {7, 300, 850}, {11, 300, 2050}, {12, 500, 2350}, {13, 500, 2850}};
    for (const auto& c : cases) {
        ExpaSystem e;
        e.Setup(kExample, 100, c.heroLevel - 1);
        EXPECT_EQ(e.PointsToLevelUp(), c.requirement) << "hero level " << c.heroLevel;
        EXPECT_EQ(e.GainedPointsUntil(), c.gained) << "hero level " << c.heroLevel;
    }
}

TEST(ExpaSystem, NineHundredPointsIsLevelSevenWithFiftyOfThreeHundred) {
    ExpaSystem e;
    int heroLevel = 1;
    e.Setup(kExample, 100, heroLevel - 1);
    const int total = 900;
    // Ends at level 7, where 900 - 850 = 50 is below the 300 asked.
    while (e.IsLevelUp(total - e.GainedPointsUntil()))
        e.SetPointsByLevel(++heroLevel - 1);
    EXPECT_EQ(heroLevel, 7);
    EXPECT_EQ(total - e.GainedPointsUntil(), 50);
    EXPECT_EQ(e.PointsToLevelUp(), 300);
}

TEST(ExpaSystem, ReachingTheRequirementExactlyIsALevelUp) {
    ExpaSystem e;
    e.Setup(kExample, 100, 0);
    EXPECT_FALSE(e.IsLevelUp(99));
    EXPECT_TRUE(e.IsLevelUp(100));
}

TEST(ExpaSystem, GetPointsOnLevelKeepsTheAskedRequirement) {
    ExpaSystem e;
    e.Setup(kExample, 100, 0);
    EXPECT_EQ(e.GetPointsOnLevel(8), 300);
    EXPECT_EQ(e.PointsToLevelUp(), 300);
    EXPECT_EQ(e.GetPointsOnLevel(-4), 100);
}

TEST(ExpaSystem, EmptyStagesFallBackToStartBasicAndRequirementsAreAtLeastOne) {
    ExpaSystem empty;
    empty.Setup({}, 120, 4);
    EXPECT_EQ(empty.PointsToLevelUp(), 120);
    EXPECT_EQ(empty.GainedPointsUntil(), 480);

    ExpaSystem zero;
    zero.Setup({{5, 0}, {0, 0}}, 0, 3);
    EXPECT_EQ(zero.PointsToLevelUp(), 1);
    EXPECT_EQ(zero.GainedPointsUntil(), 3);
    EXPECT_FALSE(zero.IsLevelUp(0));
}

TEST(ExpaSystem, HugeLevelsSaturateInsteadOfOverflowing) {
    ExpaSystem e;
    // 65535 * 65535 is 4294836225, beyond a 32-bit int.
    e.Setup({{0, 65535}}, 65535, 65535);
    EXPECT_EQ(e.GainedPointsUntil(), std::numeric_limits<int>::max());
    EXPECT_EQ(e.PointsToLevelUp(), 65535);
}

TEST(ExpaSystem, SetupFromConfiguration) {
    Configuration c;
    c.startBasic = 80;
    c.expaStages = kExample;
    ExpaSystem e;
    e.Setup(c, 1);
    EXPECT_EQ(e.GainedPointsUntil(), 80);
    EXPECT_EQ(e.PointsToLevelUp(), 150);
}

} // namespace
} // namespace game
