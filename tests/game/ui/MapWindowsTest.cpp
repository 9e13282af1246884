// The world map's statistics and options windows (templates/ui/windows/map_windows.json): what the
// statistics window reads from the profile, and the open/close sequences of the map's windows.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "game/ui/UIManager.hpp"
#include "game/ui/UIWindow.hpp"
#include "game/ui/UIWindowOptions.hpp"
#include "game/ui/UIWindowStatistic.hpp"
#include "platform/cloud/CloudServices.hpp"
#include "tests/game/ui/UiFixture.hpp"

namespace game {
namespace {

// Calls Click on buttons of the instantiated map template and checks what the UIManager and its
// windows do in response. The fixture takes the manager from UIManager::Instance once the template
// is made, then puts a recorder in levelSignsInput, so signs holds the on and off calls in the
// order they came. A click starts an opening or a closing, Settle runs a second so that the
// animation can end, and the tests then read the window's texts, active state or scale. Profile
// values are set before the click that opens the window showing them.
class MapWindows : public testing::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        root = world->Instantiate(engine::TemplateRef{"templates/ui/windows/map_windows.json"});
        ASSERT_NE(root, nullptr);
        ui = UIManager::Instance;
        ASSERT_NE(ui, nullptr);
        ui->levelSignsInput = [this](bool on) { signs.push_back(on); };
        Frames(1);
    }
    void Click(engine::Object* from, const char* path) {
        engine::Object* o = from->Find(path);
        ASSERT_NE(o, nullptr) << path;
        o->GetComponent<engine::Button>()->Click();
    }
    // Gives "(none)" when the row or its Text is missing, so a renamed row fails as a readable
    // mismatch instead of a null dereference.
    std::string Value(const char* row) {
        engine::Object* o = Statistic()->object().Find(std::string(row) + "/Value");
        auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
        return t ? t->text : "(none)";
    }
    UIWindowStatistic* Statistic() { return dynamic_cast<UIWindowStatistic*>(ui->FindWindow("statistic")); }
    void Settle() { Seconds(1); }

    engine::Object* root = nullptr;
    UIManager* ui = nullptr;
    std::vector<bool> signs;
};

TEST_F(MapWindows, TheStatisticsWindowShowsTheProfile) {
    struct Case {
        int expa, coins, bricks, enemies, seconds;
        const char *expaText, *coinsText, *bricksText, *enemiesText, *timeText, *scoreText;
    };
    // The expected scores fit the sum of the four counters plus a sixth of the seconds, rounded
    // down: 12345 + 1234567 + 5 + 1000 + 620 = 1248537 for 3725 s, and 102006 + 9 = 102015 for 59
    // s. The time drops its seconds, so 59 s reads 0:00.
    const std::vector<Case> cases = {
        {0, 0, 0, 0, 0, "0", "0", "0", "0", "0:00", "0"},
        {12345, 1234567, 5, 1000, 3725, "12 345", "1 234 567", "5", "1 000", "1:02", "1 248 537"},
        {999, 1000, 100000, 7, 59, "999", "1 000", "100 000", "7", "0:00", "102 015"},
    };
    ASSERT_NE(Statistic(), nullptr);
    for (const Case& c : cases) {
        Profile().expaPoints = c.expa;
        Profile().collectedCoins = c.coins;
        Profile().brokenBricks = c.bricks;
        Profile().killedEnemies = c.enemies;
        Profile().timeInGame = c.seconds;
        Click(root, "ButtonStatistic");
        EXPECT_EQ(Value("Expa"), c.expaText);
        EXPECT_EQ(Value("Coins"), c.coinsText);
        EXPECT_EQ(Value("Bricks"), c.bricksText);
        EXPECT_EQ(Value("Mobs"), c.enemiesText);
        EXPECT_EQ(Value("Time"), c.timeText) << "hours and minutes";
        EXPECT_EQ(Value("Score"), c.scoreText);
        EXPECT_EQ(Value("Nickname"), "-") << "nobody signed in";
        // A click on the button of an open window does nothing, so the window is closed and
        // settled before the next case opens it with new figures.
        ui->CloseWindow("statistic");
        Settle();
    }
}

TEST_F(MapWindows, TheStatisticsWindowNamesTheHeroAndThePlayer) {
    platform::CloudServices cloud(dir / "cloud", "Ann");
    cloud.Initialize(false, true, false);
    cloud.Pump();
    DataManager::SetCloud(&cloud);
    Profile().heroId = "mira";
    Click(root, "ButtonStatistic");
    EXPECT_EQ(Value("Nickname"), "Ann");
    auto* name = Statistic()->object().Find("HeroName")->GetComponent<engine::Text>();
    EXPECT_EQ(name->text, DataManager::Localizator()->GetString("mira"));
    // DataManager was given the address of a local object, so it is cleared before cloud goes out
    // of scope.
    DataManager::SetCloud(nullptr);
}

TEST_F(MapWindows, OneWindowAtATimeAndTheSignsWaitForTheLastToClose) {
    Click(root, "ButtonStatistic");
    UIWindowStatistic* stats = Statistic();
    EXPECT_EQ(ui->ActiveWindow(), stats);
    EXPECT_TRUE(stats->Animating());
    // The whole history is compared, not just the last value: a second call, even with the same
    // false, would fail here.
    EXPECT_EQ(signs, std::vector<bool>{false});
    Settle();
    Click(root, "ButtonStatistic"); // already open: nothing happens
    EXPECT_FALSE(stats->Animating());
    EXPECT_EQ(signs, std::vector<bool>{false});

    Click(root, "ButtonOptions");
    auto* options = dynamic_cast<UIWindowOptions*>(ui->ActiveWindow());
    ASSERT_NE(options, nullptr) << "made from its template on first use";
    EXPECT_FALSE(stats->object().activeSelf()) << "the first window closes at once";
    EXPECT_TRUE(options->Animating());
    Settle();
    Click(&options->object(), "ButtonClose");
    EXPECT_EQ(ui->ActiveWindow(), nullptr);
    EXPECT_TRUE(options->object().activeSelf()) << "closing animates";
    EXPECT_EQ(signs.back(), false) << "the signs wait for the end of the animation";
    Settle();
    EXPECT_FALSE(options->object().activeSelf());
    EXPECT_EQ(signs.back(), true);

    // The second time the same options window opens; its close button still closes it.
    Click(root, "ButtonOptions");
    EXPECT_EQ(ui->ActiveWindow(), options);
    Settle();
    Click(&stats->object(), "ButtonClose"); // a closed window's button: nothing to undo
    Click(&options->object(), "ButtonClose");
    Settle();
    EXPECT_EQ(ui->ActiveWindow(), nullptr);
    EXPECT_EQ(signs.back(), true);
}

TEST_F(MapWindows, TheWindowsAnimateWhileGameTimeStandsStill) {
    // With the scale at zero, an animation counted in game time would still be running after
    // Settle.
    engine::Time::SetScale(0);
    Click(root, "ButtonStatistic");
    Settle();
    EXPECT_FALSE(Statistic()->Animating());
    EXPECT_FLOAT_EQ(Statistic()->object().LocalScale().x, Statistic()->scaleOpenned);
}

} // namespace
} // namespace game
