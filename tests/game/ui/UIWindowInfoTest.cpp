// The map's information window as the player meets it: its button opens it on the story, a tab
// shows its section under its title, the enemy cards show the enemy database's entries that have a
// picture, in the current language, and the links open their addresses.
#include <gtest/gtest.h>

#include <string>

#include "engine/app/Application.hpp"
#include "engine/core/Object.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/Configuration.hpp"
#include "game/core/GameLinks.hpp"
#include "game/core/LocalizedText.hpp"
#include "game/core/Localizator.hpp"
#include "game/ui/UIInfoEnemy.hpp"
#include "game/ui/UIManager.hpp"
#include "game/ui/UIWindowInfo.hpp"
#include "tests/game/startup/StartupFixture.hpp"

namespace game {
namespace {

// Each test gets the map's windows freshly made from their template, over a configured data
// manager. The helpers find objects by name on every call and keep no pointers between calls.
class UIWindowInfoTest : public testing::StartupFixture {
protected:
    void SetUp() override {
        StartupFixture::SetUp();
        Wire();
        DataManager::Initialize(Configuration::LoadAsset());
        ASSERT_NE(world->Instantiate(engine::TemplateRef{"templates/ui/windows/map_windows.json"}), nullptr);
        Frames(2);
    }
    // A failed assertion here ends only this helper, not the test that called it, so the test goes
    // on with the window in whatever state it had.
    void Click(const std::string& path) {
        engine::Object* o = world->FindByName(path);
        ASSERT_NE(o, nullptr) << path;
        o->GetComponent<engine::Button>()->Click();
        Frames(30); // the window's open animation
    }
    // Returns null when there is no such object or it lacks the component. Title() uses the result
    // unchecked, so a test calls it only after it has asserted that the window is there.
    UIWindowInfo* Window() {
        engine::Object* o = world->FindByName("WindowInfo", true);
        return o ? o->GetComponent<UIWindowInfo>() : nullptr;
    }
    // The localisation key is compared, not the text on screen, so the checks on titles hold in
    // any language.
    std::string Title() { return Window()->textTitle->key; }
};

TEST_F(UIWindowInfoTest, TheButtonOpensItOnTheStoryAndEachTabShowsItsSection) {
    Click("ButtonInfo");
    UIWindowInfo* w = Window();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->object().activeInHierarchy());
    EXPECT_EQ(UIManager::Instance->ActiveWindow(), w);
    EXPECT_EQ(Title(), "history");
    ASSERT_NE(w->ActiveSection(), nullptr);
    EXPECT_EQ(w->ActiveSection()->object().name(), "History");
    const char* names[] = {"History", "Characters", "Locations", "Bosses", "Enemies", "Items", "Objects", "Obstacles", "Credits"};
    // Runs from the last tab down to the first. The window opens on section 0, so starting at 8
    // makes the first click a real change, and ending at 0 leaves the title at "history", which
    // the step after the loop relies on.
    for (int i = 8; i >= 0; --i) {
        Click("Tab" + std::to_string(i));
        EXPECT_EQ(Title(), UIWindowInfo::kTitles[static_cast<size_t>(i)]);
        ASSERT_NE(w->ActiveSection(), nullptr);
        EXPECT_EQ(w->ActiveSection()->object().name(), names[i]);
        int shown = 0;
        // Each active section adds one to the sum, so a section left showing from the tab before
        // would make it 2.
        for (const auto& s : w->sections) shown += s->object().activeSelf();
        EXPECT_EQ(shown, 1) << "one section at a time";
    }
    // A tab beyond the sections hides the one shown, shows none and keeps the title.
    w->OnToggleButton(9);
    // The nine sections have the indices 0 to 8, so 9 is the first one past the end.
    EXPECT_EQ(w->ActiveSection(), nullptr);
    EXPECT_EQ(Title(), "history");
    for (const auto& s : w->sections) EXPECT_FALSE(s->object().activeSelf());

    // Its close button closes it through the map's window controller: the signs take taps again.
    EXPECT_FALSE(UIManager::Instance->LevelSignsInput());
    w->object().Find("ButtonClose")->GetComponent<engine::Button>()->Click();
    Frames(30); // the close animation
    EXPECT_FALSE(w->object().activeSelf());
    EXPECT_EQ(UIManager::Instance->ActiveWindow(), nullptr);
    EXPECT_TRUE(UIManager::Instance->LevelSignsInput());
}

TEST_F(UIWindowInfoTest, EnemyCardsShowTheDatabaseInTheCurrentLanguage) {
    Click("ButtonInfo");
    Click("Tab4");
    const EnemyDataBase& db = UIInfoEnemy::DataBase();
    auto cards = world->FindObjectsOfType<UIInfoEnemy>();
    // With no cards the loops below would check nothing and still pass.
    ASSERT_FALSE(cards.empty());
    for (UIInfoEnemy* card : cards) {
        // A card holds only an index into the enemy database. What it shows is compared with the
        // entry at that index, not with its place in the found list.
        const EnemyData& e = db.enemies[static_cast<size_t>(card->index)];
        SCOPED_TRACE(e.keyName);
        ASSERT_NE(card->picture->GetSprite(), nullptr);
        EXPECT_EQ(card->picture->GetSprite()->Path(), e.picture) << "its own art";
        EXPECT_EQ(card->health->text, std::to_string(e.health));
        EXPECT_EQ(card->damage->text, std::to_string(e.damage));
        EXPECT_EQ(card->expa->text, std::to_string(e.expa));
        EXPECT_EQ(card->textName->GetText()->text, DataManager::Localizator()->GetString(e.keyName));
    }
    // The loop above checks only the cards that exist, so it could not notice that the walker's
    // card had been left out. This looks for its key among them.
    bool walker = false;
    for (UIInfoEnemy* card : cards) walker |= db.enemies[static_cast<size_t>(card->index)].keyName == "enemy_walker";
    EXPECT_TRUE(walker) << "the forest walker has its picture";
    // The names follow a change of language.
    DataManager::Localizator()->LoadText("ru", "en,ru", true);
    // The cards are the same objects as before the change and the window is not reopened, so they
    // must replace their texts in place. The second check is needed because two missing strings
    // would also be equal.
    for (UIInfoEnemy* card : cards) {
        const EnemyData& e = db.enemies[static_cast<size_t>(card->index)];
        EXPECT_EQ(card->textName->GetText()->text, DataManager::Localizator()->GetString(e.keyName));
        EXPECT_NE(card->textName->GetText()->text, "[missing]");
    }
    DataManager::Localizator()->LoadText("en", "en,ru", true);
}

TEST_F(UIWindowInfoTest, TheLinksOpenTheirAddresses) {
    Click("ButtonInfo");
    Click("Tab8");
    struct Link {
        const char* button;
        std::string_view url;
    } links[] = {{"ButtonSite", GameLinks::siteUrl}, {"ButtonNews", GameLinks::facebookUrl},
                 {"ButtonCommunity", GameLinks::twitterUrl}};
    // Application keeps just the last address opened, so each link is checked right after its own
    // click, before the next one replaces it.
    for (const auto& l : links) {
        Click(l.button);
        EXPECT_EQ(engine::Application::LastOpenedURL(), l.url) << l.button;
    }
}

} // namespace
} // namespace game
