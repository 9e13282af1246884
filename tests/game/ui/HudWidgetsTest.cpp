// HUD widgets on the real HUD template: fill timing of the bars, the experience bar's level-up
// hand-off, the boost buttons and the release of held on-screen buttons when the HUD switches.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/ExpaSystem.hpp"
#include "game/hero/Health.hpp"
#include "game/hero/VirtualButton.hpp"
#include "game/ui/ButtonInventory.hpp"
#include "game/ui/ExpaBar.hpp"
#include "game/ui/IngameUI.hpp"
#include "game/ui/Lifebar.hpp"
#include "game/ui/UINumberBar.hpp"
#include "tests/game/ui/UiFixture.hpp"

namespace game {
namespace {

// Drives the HUD's bars and buttons on an instantiated HUD template: a test changes the profile,
// calls the widget, lets frames or seconds pass and compares what is shown with worked-out values.
// The heroLevelUp hook set in SetUp takes the level's part, so a full experience bar raises the
// profile's level and its next requirement and is counted in levelUps. Profile data that a widget
// has to show from the start is written before MakeHud, which already runs a frame. The other
// helpers go through hud and need MakeHud first.
class HudWidgetsTest : public testing::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        LevelControl::Current().heroLevelUp = [this] {
            ++levelUps;
            PlayerData& p = Profile();
            ++p.level;
            // Levels count from 1 and the requirement's index from 0, so the level is raised
            // first: reaching level 2 selects index 1.
            DataManager::ExpaSystem()->SetPointsByLevel(p.level - 1);
        };
    }
    // A failed ASSERT leaves only this helper, not the test that called it; hud then keeps its
    // former value.
    void MakeHud() {
        engine::Object* o = world->Instantiate(engine::TemplateRef{"templates/ui/hud/hud.json"});
        ASSERT_NE(o, nullptr);
        hud = o->GetComponent<IngameUI>();
        Frames(1);
    }
    ExpaBar& Expa() { return *hud->expaBar.Get(); }
    float FillWidth() { return Expa().valueImage->sizeDelta.x; }
    // Gives null both when no object has that name and when the object has no ButtonInventory, so
    // tests check the result before using it.
    ButtonInventory* Boost(const char* name) {
        engine::Object* o = hud->object().Find(name);
        return o ? o->GetComponent<ButtonInventory>() : nullptr;
    }

    IngameUI* hud = nullptr;
    int levelUps = 0;
};

TEST_F(HudWidgetsTest, ExperienceFillsInHalfASecondAndLevelsUpAtTheEnd) {
    MakeHud();
    const float need = Expa().PointsToLevelUp();
    ASSERT_EQ(need, 100);
    struct Case {
        float gain;
        int levelUps;
        float shownAfter; // points shown within the new level once settled
    };
    // Exactly the requirement levels up; more carries over; a gain worth several levels levels up
    // once per full bar.
    const std::vector<Case> cases = {{50, 0, 50}, {100, 1, 0}, {130, 1, 30}, {100 + 150 + 20, 2, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gain);
        Profile().level = 1;
        Profile().expaPoints = 0;
        DataManager::ExpaSystem()->SetPointsByLevel(0);
        // The profile is back at level 1 with no points before the next HUD is made, so each case
        // starts from an empty bar. Until MakeHud assigns it again, hud still points at the
        // destroyed HUD.
        world->Destroy(&hud->object());
        Frames(1);
        MakeHud();
        levelUps = 0;
        // The profile holds the total and Change is told only the gain, so both have to move by
        // the same amount.
        Profile().expaPoints += static_cast<int>(c.gain);
        Expa().Change(c.gain);
        // The fill runs at twice the gain per second: just short of the end of the bar, no level yet.
        Seconds(0.9f * std::min(need, c.gain) / (2 * c.gain));
        // For a gain of 270 the wait was 0.9 * 100 / 540, about 0.17 s, which puts the fill near
        // 90 of 100. For a gain of 50 it was 0.45 s, near 45 of 50.
        EXPECT_EQ(levelUps, 0) << "the level rises only when the fill reaches the end";
        EXPECT_LT(Expa().VisiblePoints(), std::min(c.gain, need));
        // Half a second for each bar filled and for the last partial one, plus 0.2 s to spare: 1.7
        // s for two level-ups.
        Seconds(0.5f * (c.levelUps + 1) + 0.2f);
        EXPECT_EQ(levelUps, c.levelUps);
        EXPECT_NEAR(Expa().VisiblePoints(), c.shownAfter, 0.01f);
        // 264 is the width of a full bar, so 50 of 100 points must be 132 wide.
        EXPECT_NEAR(FillWidth(), Expa().VisiblePoints() / Expa().PointsToLevelUp() * 264, 0.5f);
    }
}

TEST_F(HudWidgetsTest, FillStopsWhileTheGameIsPaused) {
    MakeHud();
    Profile().expaPoints = 40;
    Expa().Change(40);
    Seconds(0.1f);
    const float shown = Expa().VisiblePoints();
    // Seconds still runs frames at scale 0, but the fill must not move. At 80 points a second,
    // about 8 of the 40 are shown by now, and the remaining 0.4 s fits into the 0.6 s after time
    // restarts.
    engine::Time::SetScale(0);
    Seconds(1);
    EXPECT_FLOAT_EQ(Expa().VisiblePoints(), shown);
    engine::Time::SetScale(1);
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(Expa().VisiblePoints(), 40);
    EXPECT_EQ(Expa().textExpa->text, "40/100");
}

TEST_F(HudWidgetsTest, SameValueStillFlashesTheGlow) {
    MakeHud();
    Expa().Change(0);
    EXPECT_TRUE(Expa().Illumination());
    Frames(3);
    EXPECT_GT(Expa().GlowAlpha(), 0);
    Seconds(1);
    EXPECT_FALSE(Expa().Illumination());
    EXPECT_FLOAT_EQ(Expa().GlowAlpha(), 0) << "faded back out";
}

TEST_F(HudWidgetsTest, PointsAlreadyPastTheRequirementLevelUpOnFirstActivation) {
    Profile().expaPoints = 130; // earned before this bar existed
    MakeHud();
    // The single frame in MakeHud is enough: the level rises without a call to Change and without
    // waiting for a fill.
    EXPECT_EQ(levelUps, 1);
    EXPECT_EQ(Profile().level, 2);
    Seconds(0.7f);
    EXPECT_NEAR(Expa().VisiblePoints(), 30, 0.01f);
    EXPECT_EQ(Expa().textLevel->text, "2");
}

TEST_F(HudWidgetsTest, LifebarSlidesInFourTenthsOfASecond) {
    MakeHud();
    Lifebar& bar = *hud->lifeBar.Get();
    const float full = bar.MaxWidth();
    ASSERT_GT(full, 0);
    Health h;
    // One of four is gone, so the bar has to end at three quarters of its width. At 0.2 s it is
    // still between the two widths, at 0.45 s it has arrived.
    h.Set(4, 1);
    bar.Change(h);
    Seconds(0.2f);
    EXPECT_GT(bar.Width(), full * 0.75f);
    EXPECT_LT(bar.Width(), full);
    Seconds(0.25f);
    EXPECT_FLOAT_EQ(bar.Width(), full * 0.75f);
}

TEST_F(HudWidgetsTest, BoostButtons) {
    int heals = 0;
    bool healthy = false;
    LevelControl& level = LevelControl::Current();
    level.heroAlive = [] { return true; };
    // The hooks hold references to this test's locals, which lets the test flip healthy between
    // two presses.
    level.heroHealthy = [&healthy] { return healthy; };
    level.healPlayer = [&heals](float) { ++heals; };
    Profile().bag = {1, 0, 2};
    MakeHud();
    ButtonInventory* potion = Boost("BoostHealth");
    ButtonInventory* hammers = Boost("BoostHammers");
    ASSERT_TRUE(potion && hammers);
    EXPECT_TRUE(potion->GetComponent<engine::Button>()->interactable);
    EXPECT_FLOAT_EQ(potion->icon->color.a, 1);
    EXPECT_FALSE(hammers->GetComponent<engine::Button>()->interactable) << "none in the bag";
    EXPECT_FLOAT_EQ(hammers->icon->color.a, 0.5f);
    healthy = true;
    potion->OnButton();
    EXPECT_EQ(Profile().bag[0], 1) << "healing at full health keeps the potion";
    EXPECT_EQ(heals, 0);
    healthy = false;
    potion->OnButton();
    EXPECT_EQ(Profile().bag[0], 0);
    EXPECT_EQ(heals, 1);
    // The press that spends the last potion also redraws the button; the test never calls Display.
    EXPECT_FALSE(potion->GetComponent<engine::Button>()->interactable);
    EXPECT_EQ(potion->textCount->text, "0");
}

TEST_F(HudWidgetsTest, BoostForAnIndexOutsideTheBagIsOff) {
    Profile().bag = {3, 3, 3};
    MakeHud();
    ButtonInventory* b = Boost("BoostSavepoint");
    ASSERT_NE(b, nullptr);
    // The bag has three entries: 3 is the first index past its end, 7 lies well beyond and -1
    // before its start.
    for (int index : {3, 7, -1}) {
        b->itemIndex = index;
        b->Display();
        EXPECT_EQ(b->Count(), 0) << index;
        EXPECT_FALSE(b->GetComponent<engine::Button>()->interactable) << index;
        b->OnButton();
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        EXPECT_EQ(Profile().bag, (std::vector<std::uint8_t>{3, 3, 3})) << index;
    }
}

TEST_F(HudWidgetsTest, NumberBarRollsToTheTargetWithAComma) {
    MakeHud();
    auto* label = hud->labelCoins.Get();
    // The bar is given no label; it has to find the text on the object it is added to.
    auto* bar = label->object().AddComponent<UINumberBar>();
    bar->SetValue(0, 1500);
    EXPECT_EQ(label->text, "0");
    Seconds(0.5f);
    EXPECT_NE(label->text, "1,500");
    Seconds(0.55f);
    EXPECT_EQ(label->text, "1,500");
    EXPECT_EQ(bar->Settled(), 1500);
}

// Switching the HUD or its touches off or on lets go of every held on-screen button.
TEST_F(HudWidgetsTest, SwitchingTheHudReleasesHeldButtons) {
    MakeHud();
    engine::Object* o = world->CreateObject("Pad", &hud->object());
    o->AddComponent<engine::RectTransform>();
    o->AddComponent<engine::Image>();
    auto* button = o->AddComponent<engine::Button>();
    auto* pad = o->AddComponent<VirtualButton>();
    button->onPointerDownHandler = [pad] { pad->OnDown(); };
    button->onPointerUpHandler = [pad] { pad->OnUp(); };
    Frames(1);
    // The order matters: each switch undoes the one before, so every flip really changes the
    // state.
    const std::vector<std::pair<const char*, std::function<void()>>> switches = {
        {"hide", [this] { hud->PauseGame(); }},
        {"show", [this] { hud->ResumeGame(); }},
        {"touches off", [this] { hud->SetTouchRouting(false); }},
        {"touches on", [this] { hud->SetTouchRouting(true); }},
    };
    for (auto& [name, flip] : switches) {
        button->OnPointerDown(engine::UiPointerEvent{});
        // The pad is also pressed directly, so that it is held even in the rounds that start with
        // the HUD hidden or its touches off.
        pad->OnDown();
        ASSERT_TRUE(pad->Hold()) << name;
        flip();
        EXPECT_FALSE(button->IsPressed()) << name;
        EXPECT_FALSE(pad->Hold()) << name;
    }
}

} // namespace
} // namespace game
