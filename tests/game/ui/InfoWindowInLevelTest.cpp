// The information window in a level, opened from the pause window as the player does it, and the
// window's cards of heroes and places as the configuration and the assets make them.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Object.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/storage/Resources.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/LocalizedText.hpp"
#include "game/ui/IngameUI.hpp"
#include "game/ui/SubstrateCurtain.hpp"
#include "game/ui/UIInfoHeroList.hpp"
#include "game/ui/UIWindow.hpp"
#include "game/ui/UIWindowInfo.hpp"
#include "game/ui/WindowsUI.hpp"
#include "tests/game/ui/HudInLevel.hpp"

namespace game {
namespace {

// Checks the information window in two ways: by tapping through from the pause window of a running
// HUD, and by instantiating its template directly to inspect the cards. SetUp loads the HUD for
// every test, which also sets the pause hooks that stop and restart time. In the first test
// control passes from the pause window to the information window and back, and time must stand
// still until Resume. The card tests compare what is drawn with the configuration, the localizator
// and the resources.
class InfoInLevel : public testing::HudInLevel {
protected:
    void SetUp() override {
        HudInLevel::SetUp();
        // If an ASSERT fails in LoadHud, gtest does not run the test body, so the tests can use
        // hud and windows without checking them.
        LoadHud();
    }
    // Finds the button by its path below root, clicks it and runs one frame, so the caller sees
    // the result at once. A button that is not interactable is reported but still clicked, while a
    // missing one ends only this helper and the test goes on.
    void Click(engine::Object& root, const std::string& path) {
        engine::Object* o = root.Find(path);
        ASSERT_NE(o, nullptr) << path;
        auto* button = o->GetComponent<engine::Button>();
        ASSERT_NE(button, nullptr) << path;
        EXPECT_TRUE(button->IsInteractable()) << path << " takes the tap";
        button->Click();
        Frames(1);
    }
    bool TitleStripShown() { return windows->titleSubstrate->activeSelf(); }
};

TEST_F(InfoInLevel, ThePauseWindowsButtonOpensItInPlaceOfThePauseAndItsCloseGivesThePauseBack) {
    hud->OnButtonPause();
    // The pause window animates in, so its button is tapped only once that has ended.
    Settle();
    UIWindow* pause = windows->windowPause.Get();
    ASSERT_EQ(windows->ActiveWindow(), pause);
    Click(pause->object(), "ButtonInfo");
    // The cast gives null both for no window and for one of another type, so a single check covers
    // both.
    auto* info = dynamic_cast<UIWindowInfo*>(windows->InfoWindow());
    ASSERT_NE(info, nullptr) << "made from its template on the first tap";
    EXPECT_EQ(windows->ActiveWindow(), info);
    EXPECT_TRUE(info->object().activeInHierarchy());
    EXPECT_FALSE(pause->object().activeSelf());
    EXPECT_FALSE(TitleStripShown()) << "the window's own title replaces the level's strip";
    EXPECT_FLOAT_EQ(engine::Time::Scale(), 0);
    EXPECT_NEAR(windows->substrateCurtain->Alpha(), windows->curtainAlpha, 1e-4) << "still dimmed";

    // Its tabs work while time stands still.
    ASSERT_NE(info->ActiveSection(), nullptr);
    EXPECT_EQ(info->ActiveSection()->object().name(), "History");
    Click(info->object(), "Tabs/Tab4");
    ASSERT_NE(info->ActiveSection(), nullptr);
    EXPECT_EQ(info->ActiveSection()->object().name(), "Enemies");
    EXPECT_EQ(info->textTitle->key, "enemies");
    // Half a minute's worth is not needed: a few dozen frames show that nothing in the open window
    // sets the time scale back.
    Frames(30);
    EXPECT_FLOAT_EQ(engine::Time::Scale(), 0);

    Click(info->object(), "ButtonClose");
    EXPECT_FALSE(info->object().activeSelf());
    EXPECT_TRUE(pause->object().activeSelf());
    EXPECT_EQ(windows->ActiveWindow(), pause);
    EXPECT_TRUE(TitleStripShown());
    EXPECT_EQ(Title(), IngameUI::levelTitle());

    // The second tap brings the same window back, on the tab it was left at.
    Click(pause->object(), "ButtonInfo");
    // The same pointer means the window was kept when closed rather than made again, which is why
    // its section is still the one chosen before.
    EXPECT_EQ(windows->InfoWindow(), info);
    EXPECT_EQ(windows->ActiveWindow(), info);
    EXPECT_EQ(info->ActiveSection()->object().name(), "Enemies");
    Click(info->object(), "ButtonClose");

    // Resume belongs to the pause window, so the information window has to be closed first.
    Click(pause->object(), "ButtonResume");
    ExpectPlayResumed();
}

// The heroes' cards: one per configured hero whose portrait is drawn, in the configuration's order,
// named by the hero's keys in the current language.
TEST_F(InfoInLevel, HeroCardsComeFromTheConfigurationForEveryHeroWhosePortraitIsDrawn) {
    ASSERT_GE(config->playerHeroes.size(), 4u);
    // The avatars are changed before the window is made, since its cards are built from the
    // configuration. Heroes 1 and 3 get pictures that should be drawn, hero 2 a path that leads
    // nowhere.
    config->playerHeroes[1].avatar = "sprites/characters/rufo/head.svg";
    config->playerHeroes[2].avatar = "sprites/characters/nobody/avatar.svg";
    config->playerHeroes[3].avatar = "sprites/characters/walker/picture.svg";
    // Without this check the test would prove nothing if a picture ever appeared at that path.
    ASSERT_FALSE(engine::Resources::Find(config->playerHeroes[2].avatar));
    engine::Object* window = world->Instantiate(engine::TemplateRef{"templates/ui/windows/info.json"});
    ASSERT_NE(window, nullptr);
    window->SetActive(true);
    Frames(1);
    window->GetComponent<UIWindowInfo>()->OnToggleButton(1); // the characters tab
    Frames(1);
    engine::Object* section = window->Find("Sections/Characters");
    ASSERT_NE(section, nullptr);
    auto* list = section->GetComponent<UIInfoHeroList>();
    ASSERT_NE(list, nullptr);
    const Hero& a = config->playerHeroes[0];
    const Hero& b = config->playerHeroes[1];
    const Hero& d = config->playerHeroes[3];
    EXPECT_EQ(list->Shown(), a.id + "," + b.id + "," + d.id) << "no card for a hero without art";
    EXPECT_EQ(section->Find("Hero_" + config->playerHeroes[2].id), nullptr);

    // A hero left out takes up no place: the configuration's fourth hero gets the third position,
    // centred 215 below the first two. The hero member is a reference, so playerHeroes must not be
    // resized while the cards are in use.
    struct Card {
        const Hero& hero;
        engine::Vec2 at;
    } cards[] = {{a, {-270, 0}}, {b, {270, 0}}, {d, {0, -215}}};
    // Runs once per language and asks the localizator afresh each time, so the expected texts
    // follow the language. A failed ASSERT in it leaves only the lambda.
    auto check = [&] {
        for (const Card& c : cards) {
            SCOPED_TRACE(c.hero.id);
            engine::Object* card = section->Find("Hero_" + c.hero.id);
            ASSERT_NE(card, nullptr);
            auto* img = card->Find("Avatar")->GetComponent<engine::Image>();
            ASSERT_NE(img->GetSprite(), nullptr);
            EXPECT_EQ(img->GetSprite()->Path(), c.hero.avatar);
            const Localizator* loc = DataManager::Localizator();
            EXPECT_EQ(card->Find("Name")->GetComponent<engine::Text>()->text, loc->GetString(c.hero.id));
            const std::string desc = card->Find("Description")->GetComponent<engine::Text>()->text;
            EXPECT_EQ(desc, loc->GetString(c.hero.id + "_desc"));
            // A missing key would give the same placeholder on both sides of the comparison above,
            // so it is ruled out separately.
            EXPECT_NE(desc, "[missing]");
            auto* rt = card->GetComponent<engine::RectTransform>();
            EXPECT_FLOAT_EQ(rt->anchoredPosition.x, c.at.x);
            EXPECT_FLOAT_EQ(rt->anchoredPosition.y, c.at.y);
        }
    };
    check();
    // The window stays open during the change: the existing cards must take the new texts within
    // one frame.
    DataManager::Localizator()->LoadText("ru", "en,ru", true);
    Frames(1);
    check();
    // Puts English back, so the change of language does not outlast this test.
    DataManager::Localizator()->LoadText("en", "en,ru", true);
}

// Each world's card shows a picture of that world, drawn for the window (not a tile of its ground).
TEST_F(InfoInLevel, EachPlaceCardShowsItsWorldsOwnPicture) {
    engine::Object* window = world->Instantiate(engine::TemplateRef{"templates/ui/windows/info.json"});
    ASSERT_NE(window, nullptr);
    // No tab is opened here; the entries are found without their section having been chosen.
    Frames(1);
    engine::Object* section = window->Find("Sections/Locations");
    ASSERT_NE(section, nullptr);
    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE(n);
        engine::Object* entry = section->Find("Entry" + std::to_string(n));
        ASSERT_NE(entry, nullptr);
        auto* img = entry->Find("Picture")->GetComponent<engine::Image>();
        ASSERT_NE(img->GetSprite(), nullptr);
        const std::string path = "sprites/ui/locations/world" + std::to_string(n) + ".svg";
        EXPECT_EQ(img->GetSprite()->Path(), path);
        // A matching path says only which picture was asked for; this checks that the resource
        // exists.
        EXPECT_TRUE(engine::Resources::Find(path));
        EXPECT_GT(img->GetSprite()->SizePixels().x, img->GetSprite()->SizePixels().y) << "a landscape";
        const auto* name = entry->Find("Name")->GetComponent<LocalizedText>();
        // Entries are numbered from 1 and worlds from 0, so Entry1 must carry the name key of
        // worlds[0].
        EXPECT_EQ(name->key, config->worlds[static_cast<size_t>(n - 1)].keyName);
    }
}

} // namespace
} // namespace game
