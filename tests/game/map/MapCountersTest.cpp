// The map's own coin and crystal counters and experience bar, as a player meets them: they roll up
// from 0 as the map opens, roll to the new sums after a quest reward collected in the quests window
// and after a hero bought in the shop, and a reward that fills the bar levels the hero up on the map
// (the level-up notice, a skill point and its mark).
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Object.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/core/ExpaSystem.hpp"
#include "game/map/MapUI.hpp"
#include "game/ui/ExpaBar.hpp"
#include "game/ui/UIManager.hpp"
#include "game/ui/UINumberBar.hpp"
#include "game/ui/UIWindow.hpp"
#include "tests/game/startup/StartupFixture.hpp"

namespace game {
namespace {

class MapCounters : public testing::StartupFixture {
protected:
    void SetUp() override {
        StartupFixture::SetUp();
        StartDataManager(ShippedConfiguration());
    }
    void Open() {
        world->Instantiate(engine::TemplateRef{"templates/map/map.json"}, engine::Vec3{0, 0, 0});
        Frames(1);
        ASSERT_NE(UIManager::Instance, nullptr);
    }
    void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }
    bool Click(const std::string& name) { return engine::UiSystem::Of(*world).ClickByName(name); }
    engine::Object* Find(const std::string& path) { return UIManager::Instance->object().Find(path); }
    std::string TextAt(const std::string& path) {
        engine::Object* o = Find(path);
        auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
        return t ? t->text : "(no text at " + path + ")";
    }
    std::string Coins() { return TextAt("Purse/Coins/Value"); }
    std::string Crystals() { return TextAt("Purse/Crystals/Value"); }
    void OpenWindowBy(const std::string& button, const std::string& id) {
        ASSERT_TRUE(Click(button)) << button;
        UIWindow* w = UIManager::Instance->FindWindow(id);
        ASSERT_NE(w, nullptr) << id;
        ASSERT_TRUE(FramesUntil([&] { return !w->Animating(); }));
        ASSERT_EQ(UIManager::Instance->ActiveWindow(), w);
    }

};

TEST_F(MapCounters, RollUpAsTheMapOpensAndFollowAQuestRewardAndAPurchase) {
    const ExpaSystem& expa = *DataManager::ExpaSystem();
    const int need = expa.PointsToLevelUp();
    const Achievement& hunter = config.mobsAchievements[1];
    ASSERT_GT(hunter.experience, 30) << "the reward must fill the bar";
    ASSERT_GT(hunter.coins, 0);
    ASSERT_GT(hunter.crystals, 0);
    Profile().coins = 1634;
    Profile().crystals = 5;
    Profile().expaPoints = expa.GainedPointsUntil() + need - 30;
    Profile().killedEnemies = hunter.quantifiableConditional;
    Profile().achievments.mobs.rewarded[0] = 2;
    Profile().achievments.mobs.rewarded[1] = 1;
    const int level = Profile().level;
    Open();

    // Opening: both counters start from 0 and roll up to the profile's sums; the bar shows the points
    // earned within the hero level.
    auto* coinsBar = Find("Purse/Coins/Value")->GetComponent<UINumberBar>();
    ASSERT_NE(coinsBar, nullptr);
    EXPECT_LT(coinsBar->Shown(), 1634) << "rolls up, not shown at once";
    Seconds(0.5f);
    EXPECT_GT(coinsBar->Shown(), 0);
    EXPECT_LT(coinsBar->Shown(), 1634);
    Seconds(0.7f);
    EXPECT_EQ(Coins(), "1,634");
    EXPECT_EQ(Crystals(), "5");
    auto* bar = UIManager::Instance->expaBar.Get();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(TextAt("ExpaBar/Text"), std::to_string(need - 30) + "/" + std::to_string(need));
    EXPECT_EQ(TextAt("ExpaBar/LevelIcon/Level"), std::to_string(level));
    EXPECT_FALSE(UIManager::Instance->UpgradeMarkShown()) << "no skill point yet";

    // A quest reward collected through the quests window's button: the counters roll to the new
    // sums and the experience fills the bar past its end, which levels the hero up on the map.
    OpenWindowBy("ButtonQuests", "quests");
    ASSERT_TRUE(Click("Quest_mobs_2"));
    ASSERT_TRUE(Click("Detail/ButtonGet"));
    EXPECT_EQ(Profile().coins, 1634 + hunter.coins);
    Seconds(1.5f);
    EXPECT_EQ(Coins(), "1,834");
    EXPECT_EQ(Crystals(), std::to_string(5 + hunter.crystals));
    EXPECT_EQ(Profile().level, level + 1) << "the full bar levels the hero up";
    EXPECT_EQ(MapUI::Instance->NoticeText(), DataManager::Localizator()->GetString("level_up"));
    EXPECT_TRUE(UIManager::Instance->UpgradeMarkShown()) << "the new skill point shows its mark";
    EXPECT_EQ(TextAt("ExpaBar/LevelIcon/Level"), std::to_string(level + 1));
    const int within = Profile().expaPoints - DataManager::ExpaSystem()->GainedPointsUntil();
    EXPECT_EQ(within, hunter.experience - 30) << "the overshoot is carried into the next level";
    EXPECT_EQ(TextAt("ExpaBar/Text"),
              std::to_string(within) + "/" + std::to_string(DataManager::ExpaSystem()->PointsToLevelUp()));

    // A hero bought in the shop: the coin counter rolls down to what is left.
    OpenWindowBy("ButtonShop", "shop");
    ASSERT_TRUE(Click("ButtonHero_mira"));
    ASSERT_EQ(Profile().heroId, "mira");
    const int left = Profile().coins;
    ASSERT_LT(left, 1834);
    Seconds(0.5f);
    EXPECT_GT(coinsBar->Shown(), left) << "rolls from the sum shown";
    EXPECT_LT(coinsBar->Shown(), 1834);
    Seconds(0.7f);
    EXPECT_EQ(coinsBar->Shown(), left);
    EXPECT_EQ(Crystals(), std::to_string(5 + hunter.crystals)) << "the crystals are untouched";
}

} // namespace
} // namespace game
