// The map's upgrade window as a player meets it: the real map and its windows, the window opened with
// its corner button and its rows' buttons clicked by name; the free points, the rows' costs and the
// map's upgrade mark follow the profile, a refused press explains itself and changes nothing, and a
// bought step reaches the hero of the next level.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Object.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/core/LocalizedText.hpp"
#include "game/core/Utils.hpp"
#include "game/map/MapManager.hpp"
#include "game/map/MapUI.hpp"
#include "game/quests/SkillUpgrades.hpp"
#include "game/ui/SkillItem.hpp"
#include "game/ui/UIManager.hpp"
#include "game/ui/UIWindowUpgrade.hpp"
#include "tests/game/startup/StartupFixture.hpp"

namespace game {
namespace {

// Checks that skill points, row captions and the map's upgrade mark agree with the profile. Each
// test sets the hero's level and spent points first, then loads the map, so the windows start from
// that state, and only then opens the upgrade window and clicks its rows. Free points are never
// stored as such in these tests: they follow from the level less the points already spent. Refused
// presses are judged by the notice and by an unchanged encoded profile.
class UpgradeScene : public testing::StartupFixture {
protected:
    void SetUp() override {
        StartupFixture::SetUp();
        StartDataManager(ShippedConfiguration());
    }
    void OpenMap() {
        world->Instantiate(engine::TemplateRef{"templates/map/map.json"}, engine::Vec3{0, 0, 0});
        Frames(2);
    }
    UIWindowUpgrade* OpenUpgrade() {
        EXPECT_TRUE(engine::UiSystem::Of(*world).ClickByName("ButtonUpgrade"));
        auto* w = dynamic_cast<UIWindowUpgrade*>(UIManager::Instance->FindWindow("upgrade"));
        EXPECT_NE(w, nullptr);
        if (w) {
            EXPECT_TRUE(FramesUntil([&] { return !w->Animating(); }));
        }
        return w;
    }
    // Finds the row by its skill id, skipping empty handles. An unknown id records a failure and
    // gives null, which a caller has to check before using the row.
    SkillItem* Row(UIWindowUpgrade& w, const std::string& id) {
        for (auto& h : w.skillItems)
            if (h.Get() && h->skillId == id) return h.Get();
        ADD_FAILURE() << "no row " << id;
        return nullptr;
    }
    bool ClickUp(const std::string& id) { return engine::UiSystem::Of(*world).ClickByName("ButtonUp_" + id); }
    std::string Text(const std::string& key) const { return DataManager::Localizator()->GetString(key); }
    static std::string Shown(engine::Text* t) { return t ? t->text : "(none)"; }
    // A localized text wraps a plain one, so both steps are checked for null before the string is
    // read.
    static std::string Shown(LocalizedText* t) { return t && t->GetText() ? t->GetText()->text : "(none)"; }

};

TEST_F(UpgradeScene, AHeroAtLevelOneHasNoPointsAndEveryPressOnlyExplains) {
    ASSERT_EQ(Profile().level, 1);
    OpenMap();
    // Read before the window is opened, as the mark belongs to the map and must be right from the
    // start.
    EXPECT_FALSE(UIManager::Instance->UpgradeMarkShown()) << "nothing to spend";
    UIWindowUpgrade* w = OpenUpgrade();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(Shown(w->textSPValue.Get()), "0");
    const std::string before = Profile().Encode();
    for (const Skill& skill : config.skills) {
        SkillItem* row = Row(*w, skill.id);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(Shown(row->textCost.Get()), Text("skill_up") + " 1") << skill.id;
        EXPECT_EQ(Shown(row->textIncrement.Get()),
                  "+" + Utils::FormatFloat(skill.increment) + " " + Text(skill.keyIncrementDesc))
            << skill.id;
        // The refused button is only faded: it still takes clicks, which is how the press can
        // explain itself.
        EXPECT_FLOAT_EQ(row->buttonImage->color.a, 0.5f) << skill.id << ": half-transparent while refused";
        // Clears the notice, so each row has to print its own message and cannot pass on the
        // previous row's.
        MapUI::Instance->OneShotPrint("");
        ASSERT_TRUE(ClickUp(skill.id)) << skill.id;
        EXPECT_EQ(MapUI::Instance->NoticeText(), Text("sp_lacks")) << skill.id;
    }
    EXPECT_EQ(Profile().Encode(), before);
}

TEST_F(UpgradeScene, PointsAreSpentStepByStepAndTheMarkFollowsThem) {
    Profile().level = 4; // three free points
    OpenMap();
    EXPECT_TRUE(UIManager::Instance->UpgradeMarkShown()) << "points wait to be spent";
    UIWindowUpgrade* w = OpenUpgrade();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(Shown(w->textSPValue.Get()), "3");
    SkillItem* speed = Row(*w, "move_speed");
    ASSERT_NE(speed, nullptr);
    const float before = Profile().moveSpeed(config);
    EXPECT_EQ(Shown(speed->textSkillValue.Get()), Utils::FormatFloat(before));
    EXPECT_FLOAT_EQ(speed->buttonImage->color.a, 1.0f);

    // The profile counts points, not steps: the first step brings spMoveSpeed to 1 and the second,
    // costing 2, to 3, which uses up the three points.
    ASSERT_TRUE(ClickUp("move_speed")); // the first step costs 1
    EXPECT_EQ(Profile().spMoveSpeed, 1);
    EXPECT_EQ(Shown(w->textSPValue.Get()), "2");
    EXPECT_EQ(Shown(speed->textSkillValue.Get()), Utils::FormatFloat(Profile().moveSpeed(config)));
    EXPECT_GT(Profile().moveSpeed(config), before);
    EXPECT_EQ(Shown(speed->textCost.Get()), Text("skill_up") + " 2");
    ASSERT_TRUE(ClickUp("move_speed")); // the second costs 2
    EXPECT_EQ(Profile().spMoveSpeed, 3);
    EXPECT_EQ(Shown(w->textSPValue.Get()), "0");
    EXPECT_FALSE(UIManager::Instance->UpgradeMarkShown()) << "nothing left to spend";
    MapUI::Instance->OneShotPrint("");
    // Another skill is refused too, since the points are one pool shared by all rows.
    ASSERT_TRUE(ClickUp("jump_force"));
    EXPECT_EQ(MapUI::Instance->NoticeText(), Text("sp_lacks"));
    EXPECT_EQ(Profile().spJumpForce, 0);

    // A level-up on the map gives a point: the open window and the mark show it.
    MapManager::Instance->HeroLevelUp();
    // The hero goes from level 4 to 5: four points earned less three spent leaves one, enough for
    // the first step of jump_force.
    EXPECT_EQ(Shown(w->textSPValue.Get()), "1");
    EXPECT_TRUE(Row(*w, "jump_force")->ButtonEnabled());
}

TEST_F(UpgradeScene, ASkillAtItsMaximumSaysSoAndTheMarkIgnoresIt) {
    const Skill& health = config.GetSkill("health_points");
    // Points enough to reach the maximum of health, plus spare points, all other skills maxed too.
    auto pointsFor = [](const Skill& s) {
        // Walks the upgrade path from zero, adding the cost of each step to the points spent until
        // the value reaches its maximum. With costs of 1 and then 2, p runs 0, 1, 3 and so on.
        std::uint16_t p = 0;
        while (s.GetCurrentValue(p) < s.maxValue) p = static_cast<std::uint16_t>(p + Skill::GetCostToUpgrade(p));
        return p;
    };
    Profile().spHealthPoints = pointsFor(health);
    Profile().spProjectiles = pointsFor(config.GetSkill("initial_projectiles"));
    Profile().spAttackSpeed = pointsFor(config.GetSkill("attack_speed"));
    Profile().spJumpForce = pointsFor(config.GetSkill("jump_force"));
    Profile().spMoveSpeed = pointsFor(config.GetSkill("move_speed"));
    // Must follow the five assignments, as it sums them. Level 1 gives no point, hence the 1: with
    // 30 points spent the level is 36, which earns 35 and leaves 5 free.
    Profile().level = static_cast<std::uint16_t>(Profile().skillPointsSpent() + 1 + 5); // five spare points
    OpenMap();
    EXPECT_FALSE(UIManager::Instance->UpgradeMarkShown()) << "spare points, but nothing to buy";
    UIWindowUpgrade* w = OpenUpgrade();
    ASSERT_NE(w, nullptr);
    SkillItem* row = Row(*w, "health_points");
    EXPECT_EQ(Shown(row->textCost.Get()), Text("max_level"));
    const std::string before = Profile().Encode();
    ASSERT_TRUE(ClickUp("health_points"));
    // With points to spare the reason must be the maximum, not a lack of points, so the notice
    // differs from the one in the tests above.
    EXPECT_EQ(MapUI::Instance->NoticeText(), Text("max_skill_reached"));
    EXPECT_EQ(Profile().Encode(), before);
}

} // namespace
} // namespace game
