// The map's shop as a player meets it: the real map and its windows, the shop opened with its corner
// button, the tabs, hero and boost buttons clicked by name as the replay clicks them, and the free
// coins' video played through the rewarded-video stand-in; what changed is read from the profile,
// the stored profile and the device settings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Object.hpp"
#include "engine/storage/Settings.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/core/LocalizedText.hpp"
#include "game/core/Utils.hpp"
#include "game/map/MapUI.hpp"
#include "game/services/AdManager.hpp"
#include "game/shop/ShopItemChar.hpp"
#include "game/shop/ShopItemFreeCoins.hpp"
#include "game/shop/ShopSection.hpp"
#include "game/ui/UIManager.hpp"
#include "game/ui/UIWindowShop.hpp"
#include "tests/game/startup/StartupFixture.hpp"

namespace game {
namespace {

// Plays the shop through two fixtures: one opens the window and wraps clicks, captions, notices
// and counters in short helpers, and a second adds the rewarded-video offer on top of it. A test
// usually writes the profile directly, clicks a button by name, then compares what is painted with
// what the profile holds. The helpers that go through UIManager::Instance need the map loaded
// first, which OpenShop does on its first call. The ad service is global state ticked from the
// world's PreUpdate phase, so video loading and playback advance only while frames run.
class ShopScene : public testing::StartupFixture {
protected:
    // The base SetUp has to come first, because the tick system is added to the world it provides.
    // Reset comes before Initialize so that the first load already uses the short timings.
    void SetUp() override {
        StartupFixture::SetUp();
        // At 1/60 s a tick, loading takes about 30 frames and a video about 60; the frame counts
        // in the free-coins tests are sized to these.
        AdManager::Reset({.loadSeconds = 0.5f, .videoSeconds = 1});
        AdManager::Initialize(); // as start-up brings the service up: the first video starts loading
        // Videos run on real time, as the program's loop drives them.
        world->AddSystem(engine::Phase::PreUpdate, [] { AdManager::Tick(1.0f / 60.0f); });
        StartDataManager(ShippedConfiguration());
    }
    // The short timings and a changed network setting would otherwise carry over into later tests,
    // as AdManager outlives the fixture.
    void TearDown() override {
        StartupFixture::TearDown();
        AdManager::Reset();
    }

    /// The map of world 1 with its windows, and the shop opened through its button.
    UIWindowShop* OpenShop() {
        // The map is loaded once per test. A later call, as after CloseShop, clicks the button on
        // the same map and gets the same window object back.
        if (!UIManager::Instance) {
            world->Instantiate(engine::TemplateRef{"templates/map/map.json"}, engine::Vec3{0, 0, 0});
            Frames(2);
        }
        EXPECT_TRUE(Click("ButtonShop"));
        auto* shop = dynamic_cast<UIWindowShop*>(UIManager::Instance->FindWindow("shop"));
        // EXPECT with an explicit return, since gtest's ASSERT macros only compile in functions
        // returning void; callers therefore check the pointer themselves.
        EXPECT_NE(shop, nullptr);
        if (!shop) return nullptr;
        // The opening animation has to finish before the tabs and item buttons are clicked.
        EXPECT_TRUE(FramesUntil([&] { return !shop->Animating(); }));
        EXPECT_EQ(UIManager::Instance->ActiveWindow(), shop);
        return shop;
    }
    // Waits until the window object is inactive, not just for the click, so that the next OpenShop
    // starts from a closed shop. A failed ASSERT here leaves only this helper, not the calling
    // test.
    void CloseShop(UIWindowShop& shop) {
        ASSERT_TRUE(Click("ButtonClose"));
        ASSERT_TRUE(FramesUntil([&] { return !shop.object().activeSelf(); }));
    }
    /// A click on the shown button of that name, as the replay makes it; false when there is none
    /// or it takes no taps.
    bool Click(const std::string& name) { return engine::UiSystem::Of(*world).ClickByName(name); }
    engine::Button* ButtonNamed(const std::string& name) { return engine::UiSystem::Of(*world).FindButton(name); }
    // A missing button or caption comes back as a bracketed message instead of a crash, so the
    // failed comparison itself tells which one was absent.
    std::string Caption(const std::string& button) {
        engine::Button* b = ButtonNamed(button);
        if (!b) return "(no button " + button + ")";
        engine::Object* caption = b->object().Find("Caption");
        auto* text = caption ? caption->GetComponent<engine::Text>() : nullptr;
        return text ? text->text : "(no caption)";
    }
    std::string Text(const std::string& key) const { return DataManager::Localizator()->GetString(key); }
    std::string Notice() const { return MapUI::Instance ? MapUI::Instance->NoticeText() : ""; }
    std::string Counter(const char* which) {
        engine::Object* o = UIManager::Instance->object().Find(std::string("WindowShop/") + which + "/Value");
        return o ? o->GetComponent<engine::Text>()->text : "(none)";
    }
    // Takes the price from the shop entry on the map, so the tests hold whatever the data charges.
    // An unknown hero records a failure and gives 0, which the caller's check for a positive price
    // then stops.
    int Price(const std::string& heroId) {
        for (auto* item : Heroes())
            if (item->item.id == heroId) return item->item.value;
        ADD_FAILURE() << "no shop entry for " << heroId;
        return 0;
    }
    std::vector<ShopItemChar*> Heroes() {
        std::vector<ShopItemChar*> out;
        UIManager::Instance->object().GetComponentsInChildren<ShopItemChar>(out, true);
        return out;
    }
    // Decodes the profile from cloud storage, not the one in memory, so it shows only what has
    // really been saved. With nothing saved yet it gives a default PlayerData.
    PlayerData Stored() const {
        const std::string saved = cloud->GetString(DataManager::kProfileVariable);
        return saved.empty() ? PlayerData() : PlayerData::Decode(saved);
    }

};

// Takes one hero button through its three outcomes: a purchase, a free switch to an owned hero,
// and a press on the hero already selected.
TEST_F(ShopScene, AHeroBoughtWithItsExactPriceIsOwnedSelectedAndRepaintsEveryHeroButton) {
    UIWindowShop* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    ASSERT_NE(shop->CurrentSection(), nullptr);
    EXPECT_EQ(shop->CurrentSection()->id, "characters") << "the heroes come first";
    const int price = Price("mira");
    ASSERT_GT(price, 0);
    Profile().coins = price;
    // The coins were written straight into the profile, so the UI is told that values changed
    // before its captions are read.
    UIManager::Instance->OnChangeValues(0);
    EXPECT_EQ(Caption("ButtonHero_rufo"), Text("selected"));
    EXPECT_EQ(Caption("ButtonHero_mira"), std::to_string(price));

    ASSERT_TRUE(Click("ButtonHero_mira"));
    EXPECT_EQ(Profile().coins, 0) << "the exact price is enough";
    EXPECT_EQ(Profile().heroId, "mira");
    EXPECT_TRUE(Profile().IsOwned(config.GetHero("mira")));
    EXPECT_EQ(Caption("ButtonHero_mira"), Text("selected"));
    // Clicking one hero must repaint the other's button too, otherwise two heroes would both read
    // as selected.
    EXPECT_EQ(Caption("ButtonHero_rufo"), Text("enabled")) << "the hero left is owned, not selected";
    EXPECT_EQ(Counter("Coins"), "0");

    // Back to the first hero: owned, so it costs nothing.
    Profile().coins = 40;
    ASSERT_TRUE(Click("ButtonHero_rufo"));
    EXPECT_EQ(Profile().heroId, "rufo");
    EXPECT_EQ(Profile().coins, 40);
    EXPECT_EQ(Caption("ButtonHero_mira"), Text("enabled"));
    EXPECT_EQ(Caption("ButtonHero_rufo"), Text("selected"));

    // The current hero's button only says so.
    const PlayerData before = Profile();
    ASSERT_TRUE(Click("ButtonHero_rufo"));
    EXPECT_EQ(Notice(), Text("char_selected"));
    // Comparing the encoded profiles checks all the encoded fields at once, not just coins and
    // hero.
    EXPECT_EQ(Profile().Encode(), before.Encode());

    // Leaving the map stores what was bought.
    world->LoadScene("Boot");
    // LoadScene needs frames to take effect, so the stored profile is read only after the change
    // of scene.
    Frames(2);
    const PlayerData stored = Stored();
    EXPECT_TRUE(stored.IsOwned(config.GetHero("mira")));
    // The save must hold the last selection, not the last purchase: mira is owned, but rufo was
    // chosen after her.
    EXPECT_EQ(stored.heroId, "rufo");
    EXPECT_EQ(stored.coins, 40);
}

TEST_F(ShopScene, WithoutEnoughCoinsOrCrystalsTheShopSaysSoAndNothingChanges) {
    UIWindowShop* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    struct Case {
        const char* hero;
        bool crystals;
    };
    // Two heroes priced in coins and one in crystals, so both currencies are refused at least
    // once.
    for (const Case c : {Case{"mira", false}, Case{"tork", false}, Case{"elda", true}}) {
        ShopItemChar* entry = nullptr;
        for (auto* h : Heroes())
            if (h->item.id == c.hero) entry = h;
        ASSERT_NE(entry, nullptr) << c.hero;
        // Guards the table against the shipped data: if a hero's currency changed, the case would
        // starve the wrong one, so it stops here.
        ASSERT_EQ(entry->item.currency == Shoping::Currency::Crystals, c.crystals) << c.hero;
        // One short of the price, with plenty of the other currency.
        Profile().coins = c.crystals ? 100000 : entry->item.value - 1;
        // Crystals are held in 16 bits, which end at 65535, so the plentiful amount is 60000 here
        // against 100000 for coins.
        Profile().crystals = static_cast<std::uint16_t>(c.crystals ? entry->item.value - 1 : 60000);
        const std::string before = Profile().Encode();
        // Clears the notice left by the previous case, which would otherwise satisfy the check
        // below even if this click printed nothing.
        MapUI::Instance->OneShotPrint("");
        ASSERT_TRUE(Click(std::string("ButtonHero_") + c.hero)) << c.hero;
        EXPECT_EQ(Notice(), Text("insufficient_funds")) << c.hero;
        EXPECT_EQ(Profile().Encode(), before) << c.hero;
        // The button still shows the price, so the hero was not marked as owned.
        EXPECT_EQ(Caption(std::string("ButtonHero_") + c.hero), std::to_string(entry->item.value)) << c.hero;
    }
}

TEST_F(ShopScene, AHeroCardListsItsBonusesAndHidesTheSlotsTheyDoNotFill) {
    ASSERT_NE(OpenShop(), nullptr);
    for (ShopItemChar* entry : Heroes()) {
        const Hero& hero = config.GetHero(entry->item.id);
        // The bonuses run parallel to config.skills: index j in one belongs to index j in the
        // other.
        const std::array<float, 5> bonuses = hero.GetExtraSkillsAsArray();
        std::vector<std::pair<std::string, std::string>> expected;
        // Skills without a bonus are skipped, so the rest move up without gaps. Bonuses of {0,
        // 0.5, 0, 2, 0} give two entries, expected in slots 0 and 1, with every later slot hidden.
        for (size_t j = 0; j < bonuses.size(); ++j)
            if (bonuses[j] > 0) expected.push_back({Text("skill_" + config.skills[j].id), "+" + Utils::FormatFloat(bonuses[j])});
        const size_t slots = entry->textSkills.size();
        ASSERT_EQ(entry->textSkillValues.size(), slots);
        for (size_t k = 0; k < slots; ++k) {
            engine::Text* name = entry->textSkills[k]->GetText();
            engine::Text* value = entry->textSkillValues[k].Get();
            ASSERT_TRUE(name && value);
            if (k < expected.size()) {
                // A filled slot must be visible with all its parents, hence activeInHierarchy; an
                // unused one must be switched off itself, hence activeSelf below, which a hidden
                // parent cannot satisfy.
                EXPECT_TRUE(name->object().activeInHierarchy()) << hero.id << " slot " << k;
                EXPECT_EQ(name->text, expected[k].first) << hero.id << " slot " << k;
                EXPECT_EQ(value->text, expected[k].second) << hero.id << " slot " << k;
            } else {
                EXPECT_FALSE(name->object().activeSelf()) << hero.id << " slot " << k << " has no bonus to show";
                EXPECT_FALSE(value->object().activeSelf()) << hero.id << " slot " << k;
            }
        }
    }
    // The expected bonus texts above are built with FormatFloat as well, so a fault in it would go
    // unnoticed there; these fixed values pin its output.
    EXPECT_EQ(Utils::FormatFloat(0.5f), "0.5");
    EXPECT_EQ(Utils::FormatFloat(2.0f), "2");
    EXPECT_EQ(Utils::FormatFloat(0.2f), "0.2");
}

TEST_F(ShopScene, BoostsGoIntoTheBagForTheirMainPriceOrForTheirCrystals) {
    UIWindowShop* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    ASSERT_TRUE(Click("Tab1"));
    ASSERT_NE(shop->CurrentSection(), nullptr);
    EXPECT_EQ(shop->CurrentSection()->id, "boosts");
    // FindButton gives null for a button that is not shown, so this tells that the tab really
    // switched sections.
    EXPECT_EQ(ButtonNamed("ButtonHero_mira"), nullptr) << "the heroes' section is hidden";
    EXPECT_NE(ButtonNamed("ButtonBoost_boost_health"), nullptr);

    Profile().coins = 1000;
    Profile().crystals = 5;
    // The bag counts boosts by position: the health boost is at 0 and the checkpoint boost at 2,
    // as the checks below expect.
    Profile().bag = {0, 0, 0};
    ASSERT_TRUE(Click("ButtonBoost_boost_health"));
    // A boost can be bought repeatedly, so its button still carries the price after the purchase
    // and the amount paid can be read from it.
    const int mainPrice = std::stoi(Caption("ButtonBoost_boost_health"));
    EXPECT_EQ(Profile().coins, 1000 - mainPrice);
    EXPECT_EQ(Profile().crystals, 5);
    EXPECT_EQ(Profile().bag[0], 1);
    engine::Object* youHave = UIManager::Instance->object().FindDeep("Boost_boost_health")->Find("YouHave");
    EXPECT_EQ(youHave->GetComponent<engine::Text>()->text, Text("you_have") + " 1");
    EXPECT_EQ(Counter("Coins"), Utils::FormatNumber(1000 - mainPrice, ","));

    // The crystal button costs the crystal price whatever the main price is.
    const int crystalPrice = std::stoi(Caption("ButtonBoostCrystals_boost_checkpoint"));
    ASSERT_TRUE(Click("ButtonBoostCrystals_boost_checkpoint"));
    EXPECT_EQ(Profile().crystals, 5 - crystalPrice);
    // The coins stay where the first purchase left them, so the crystal button did not charge the
    // main price as well.
    EXPECT_EQ(Profile().coins, 1000 - mainPrice);
    EXPECT_EQ(Profile().bag[2], 1);
    EXPECT_EQ(Counter("Crystals"), std::to_string(5 - crystalPrice));

    // Too few crystals: the notice, and the bag stays as it is.
    Profile().crystals = 0;
    const std::string before = Profile().Encode();
    ASSERT_TRUE(Click("ButtonBoostCrystals_boost_hammers"));
    EXPECT_EQ(Notice(), Text("insufficient_funds"));
    EXPECT_EQ(Profile().Encode(), before);
}

TEST_F(ShopScene, ASectionAskedForBeforeTheShopIsSetUpIsTheOneItShowsFirst) {
    world->Instantiate(engine::TemplateRef{"templates/map/map.json"}, engine::Vec3{0, 0, 0});
    Frames(2);
    // Asks for the section straight away, without the corner button, so the request reaches a shop
    // that has not been opened yet and must survive until it is ready.
    UIManager::Instance->OpenStoreSection("free_coins");
    auto* shop = dynamic_cast<UIWindowShop*>(UIManager::Instance->FindWindow("shop"));
    ASSERT_NE(shop, nullptr);
    Frames(2);
    ASSERT_TRUE(shop->IsReady());
    ASSERT_NE(shop->CurrentSection(), nullptr);
    EXPECT_EQ(shop->CurrentSection()->id, "free_coins");
    EXPECT_FALSE(shop->GetShopSection("characters")->object().activeSelf());
    // The selected tab stands taller than the others.
    const auto height = [&](int i) { return shop->tagsRectTransform[static_cast<size_t>(i)]->sizeDelta.y; };
    // Tabs follow the sections' order: 0 is the heroes, 1 the boosts and 2 the free coins.
    EXPECT_EQ(height(2), shop->selectedTagHeight);
    EXPECT_EQ(height(0), shop->unselectedTagHeight);
    EXPECT_EQ(shop->tagsText[2]->color, shop->selectedTextColor);
    // On a shop that is already set up the same call switches at once: no frames run before the
    // checks.
    UIManager::Instance->OpenStoreSection("characters");
    EXPECT_EQ(shop->CurrentSection()->id, "characters");
    EXPECT_EQ(height(0), shop->selectedTagHeight);
    EXPECT_TRUE(shop->GetShopSection("characters")->object().activeSelf());
    EXPECT_FALSE(shop->GetShopSection("free_coins")->object().activeSelf());
}

class FreeCoins : public ShopScene {
protected:
    ShopItemFreeCoins* Offer() {
        std::vector<ShopItemFreeCoins*> out;
        UIManager::Instance->object().GetComponentsInChildren<ShopItemFreeCoins>(out, true);
        return out.empty() ? nullptr : out.front();
    }
    // Opens the shop on its first section, then moves to the offer; the extra frame lets the offer
    // update before its button is read.
    UIWindowShop* OpenOffer() {
        UIWindowShop* shop = OpenShop();
        if (shop) UIManager::Instance->OpenStoreSection("free_coins");
        Frames(1);
        return shop;
    }
    std::string StoredStamp() const { return settings->GetString(ShopItemFreeCoins::prefKey); }
    // False both when the button is not shown and when it is greyed, so a test that expects false
    // should know the offer is on screen.
    bool Watchable() {
        engine::Button* b = ButtonNamed("ButtonWatch");
        return b && b->interactable;
    }
    /// The countdown shows what is left of a cool-down started at `stamp`, read against the wall
    /// clock before (`since`) and now: a second may tick over while the frames run.
    ::testing::AssertionResult CountsDownFrom(std::uint64_t stamp, std::uint64_t since) {
        // Accepts the caption if it fits any second between `since` and now. With a cool-down of
        // 60 started at 100 and a reading between 110 and 111, both 50 and 49 seconds left pass.
        const std::uint64_t coolDown = config.secondsBetweenAd, now = Utils::secondsSince();
        const std::string shown = Caption("ButtonWatch");
        for (std::uint64_t t = since; t <= now; ++t)
            if (t >= stamp && t - stamp <= coolDown &&
                shown == Utils::FormatTime(static_cast<int>(coolDown - (t - stamp)), true, false))
                return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "shows " << shown << " for a cool-down started at " << stamp
                                             << ", read between " << since << " and " << now;
    }
};

TEST_F(FreeCoins, AWatchedVideoPaysStoresAtOnceAndCoolsDownAcrossReopening) {
    UIWindowShop* shop = OpenOffer();
    ASSERT_NE(shop, nullptr);
    ShopItemFreeCoins* offer = Offer();
    ASSERT_NE(offer, nullptr);
    ASSERT_TRUE(FramesUntil([&] { return Watchable(); })) << "the button waits for a loaded video";
    EXPECT_EQ(Caption("ButtonWatch"), Text("watch"));
    const int coins = Profile().coins, crystals = Profile().crystals;

    ASSERT_TRUE(Click("ButtonWatch"));
    EXPECT_FALSE(Watchable()) << "greyed while the video plays";
    // Taken after the click and before the reward, this is the lower bound for the stored stamp.
    const std::uint64_t started = Utils::secondsSince();
    // The video lasts about 60 frames, so a limit of 200 leaves room without letting a lost reward
    // hang the test.
    ASSERT_TRUE(FramesUntil([&] { return Profile().coins != coins; }, 200));
    EXPECT_EQ(Profile().coins, coins + offer->coins);
    EXPECT_EQ(Profile().crystals, crystals + offer->crystals);
    // Read while the map is still open, so the save cannot come from leaving it.
    const PlayerData stored = Stored();
    EXPECT_EQ(stored.coins, coins + offer->coins) << "the reward is stored at once";
    EXPECT_EQ(stored.crystals, crystals + offer->crystals);
    const auto stamp = Utils::ParseStamp(StoredStamp());
    ASSERT_TRUE(stamp.has_value()) << "the cool-down is stored the moment it starts";
    EXPECT_GE(*stamp, started);
    EXPECT_LE(*stamp, Utils::secondsSince());
    EXPECT_EQ(offer->realTimeWatched, *stamp);
    Frames(2);
    EXPECT_FALSE(Watchable());
    EXPECT_TRUE(CountsDownFrom(*stamp, *stamp));

    // Closed and opened again (a video is loaded by now): still cooling down.
    CloseShop(*shop);
    Frames(60);
    // With a video ready, the grey button below can only be due to the cool-down, not to a missing
    // video.
    ASSERT_TRUE(AdManager::Instance().IsRewardBasedAdReady());
    ASSERT_EQ(OpenOffer(), shop);
    Frames(2);
    EXPECT_FALSE(Watchable());
    EXPECT_EQ(offer->realTimeWatched, *stamp);
}

TEST_F(FreeCoins, AStoredCoolDownEndsOnTimeAndAClockSetBackRestartsIt) {
    struct Case {
        const char* what;
        std::int64_t stampFromNow; // the stored start, relative to now
        bool watchable;
    };
    // Signed, because the offsets in the table go below zero, which the unsigned setting could not
    // express.
    const auto coolDown = static_cast<std::int64_t>(config.secondsBetweenAd);
    // Ten seconds in is still running, one second past the full length is over, and a start an
    // hour ahead can only come from a clock moved back.
    for (const Case c : {Case{"running", -10, false}, Case{"over", -coolDown - 1, true},
                         Case{"clock set back", 3600, false}}) {
        const std::uint64_t now = Utils::secondsSince();
        // Written before the shop opens, since the offer is expected to take up the stored start
        // on opening.
        settings->SetString(ShopItemFreeCoins::prefKey, std::to_string(static_cast<std::int64_t>(now) + c.stampFromNow));
        UIWindowShop* shop = OpenOffer();
        ASSERT_NE(shop, nullptr) << c.what;
        Frames(60); // a video loads meanwhile
        ASSERT_TRUE(AdManager::Instance().IsRewardBasedAdReady()) << c.what;
        EXPECT_EQ(Watchable(), c.watchable) << c.what;
        if (c.watchable) {
            EXPECT_EQ(StoredStamp(), "") << c.what << ": an ended cool-down is forgotten";
            EXPECT_EQ(Offer()->realTimeWatched, 0u) << c.what;
        } else if (c.stampFromNow > 0) {
            const auto restarted = Utils::ParseStamp(StoredStamp());
            ASSERT_TRUE(restarted.has_value()) << c.what;
            EXPECT_GE(*restarted, now) << c.what << ": the wait starts again from now";
            EXPECT_LE(*restarted, Utils::secondsSince()) << c.what;
            EXPECT_TRUE(CountsDownFrom(*restarted, *restarted)) << c.what;
        } else {
            // A running cool-down keeps its original start: opening the shop must not lengthen the
            // wait.
            const auto stamp = static_cast<std::uint64_t>(static_cast<std::int64_t>(now) + c.stampFromNow);
            EXPECT_EQ(Offer()->realTimeWatched, stamp) << c.what;
            EXPECT_TRUE(CountsDownFrom(stamp, now)) << c.what;
        }
        // Closed so that the next case opens the shop afresh with its own stored start.
        CloseShop(*shop);
    }
}

TEST_F(FreeCoins, AVideoClosedEarlyOrNotShownGivesTheButtonBackAndPaysNothing) {
    UIWindowShop* shop = OpenOffer();
    ASSERT_NE(shop, nullptr);
    ASSERT_TRUE(FramesUntil([&] { return Watchable(); }));
    const std::string before = Profile().Encode();

    // Closed by the player before its end.
    ASSERT_TRUE(Click("ButtonWatch"));
    // Twenty frames are about a third of the video, so it is still playing when it is closed.
    Frames(20);
    ASSERT_FALSE(Watchable());
    // Closes the video on the ad network itself, before its end, so no reward has been earned.
    AdManager::Instance().Network().Close();
    EXPECT_TRUE(FramesUntil([&] { return Watchable(); })) << "back once the next video has loaded";
    EXPECT_EQ(Profile().Encode(), before);
    EXPECT_EQ(StoredStamp(), "") << "no cool-down without a reward";

    // A video that fails to show closes at once without its reward.
    AdManager::Instance().Network().settings.failToShow = true;
    ASSERT_TRUE(Click("ButtonWatch"));
    EXPECT_TRUE(FramesUntil([&] { return Watchable(); }));
    EXPECT_EQ(Profile().Encode(), before);
    EXPECT_EQ(StoredStamp(), "");
    EXPECT_EQ(Caption("ButtonWatch"), Text("watch"));
}

TEST_F(FreeCoins, ARewardThatArrivesAfterTheShopClosedPaysNothing) {
    UIWindowShop* shop = OpenOffer();
    ASSERT_NE(shop, nullptr);
    ASSERT_TRUE(FramesUntil([&] { return Watchable(); }));
    const int coins = Profile().coins;
    ASSERT_TRUE(Click("ButtonWatch"));
    // Closed by name right after the click, while the video has barely begun, so the reward
    // arrives with the offer inactive.
    UIManager::Instance->CloseWindow("shop");
    ASSERT_TRUE(FramesUntil([&] { return !shop->object().activeSelf(); }));
    // Twice the length of the video, so its end has passed before the coins are compared.
    Frames(120); // the video plays to its end and reports its reward
    EXPECT_EQ(Profile().coins, coins);
    EXPECT_EQ(StoredStamp(), "");
    // Opened again, the offer is there to watch.
    ASSERT_EQ(OpenOffer(), shop);
    EXPECT_TRUE(FramesUntil([&] { return Watchable(); }));
}

} // namespace
} // namespace game
