// The shop in the program itself, headless, with a stored profile: a hero bought on the map with the
// shop's buttons is in the profile the program leaves on disk, and the next level starts with it
// and its bonuses; without enough coins nothing changes on disk.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "game/core/Configuration.hpp"
#include "game/core/PlayerData.hpp"
#include "tests/game/ProgramRun.hpp"

namespace game {
namespace {

namespace fs = std::filesystem;

// Each test writes a profile to disk, runs the program on it with scripted clicks, and compares
// the JSON report and the profile left on disk. The folder stays the same between runs of one
// test, so a later run starts from what the earlier one stored.
class ShopProgram : public testing::ProgramRun {
protected:
    void SetUp() override {
        ProgramRun::SetUp();
        config = Configuration::Load(fs::path(SB_SOURCE_DIR) / "assets" / "configuration.json");
        AcceptPrivacy();
    }
    void StoreProfile(int coins, int heroLevel = 1) const {
        // An empty object gives a profile of defaults, on which only the fields that matter to the
        // tests are set.
        PlayerData p = PlayerData::FromJson(nlohmann::json::object(), &config);
        p.firstLaunch = false;
        p.coins = coins;
        p.level = static_cast<std::uint16_t>(heroLevel);
        fs::create_directories(data / "cloud");
        // Written with the profile's own encoding, which OnDisk decodes again. The temporary
        // stream closes with the statement, so the file is complete before the program starts.
        std::ofstream(data / "cloud" / "profile") << p.Encode();
    }
    /// The profile the program left in its data folder.
    PlayerData OnDisk() const {
        std::ifstream in(data / "cloud" / "profile");
        std::stringstream text;
        text << in.rdbuf();
        return PlayerData::Decode(text.str());
    }
    /// The shop's price of a hero, as its template sets it.
    static int HeroPrice(const std::string& heroId) {
        // Searches the template as text: it finds the hero's id, then the first "value": after it,
        // and skips the 8 characters of that key. For "value": 250, the number read is 250. The id
        // must be written with one space after its colon. If either text is absent the result is
        // -1, which the tests reject before using it.
        std::ifstream in(fs::path(SB_SOURCE_DIR) / "assets" / "templates" / "ui" / "windows" / "shop.json");
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string key = "\"id\": \"" + heroId + "\"";
        const size_t at = text.find(key);
        const size_t value = text.find("\"value\":", at);
        return at == std::string::npos || value == std::string::npos ? -1 : std::stoi(text.substr(value + 8));
    }
    // The shop is opened first because the hero's button is inside its window.
    static constexpr const char* kBuyMira = "30 click ButtonShop\n+40 click ButtonHero_mira\n";
    Configuration config;
};

TEST_F(ShopProgram, AHeroBoughtOnTheMapIsStoredAndPlaysTheNextLevel) {
    const int price = HeroPrice("mira");
    ASSERT_GT(price, 0);
    // Seven coins more than the price make the remainder exact: 7 on disk shows that the price was
    // taken once and in full.
    StoreProfile(price + 7);
    const nlohmann::json r = Run(120, kBuyMira, "--scene 1.GreenForest");
    ASSERT_TRUE(r.is_object()) << lastOutput;
    ASSERT_TRUE(r["profile"].is_object()) << lastOutput;
    EXPECT_EQ(r["profile"]["heroId"], "mira");
    const PlayerData stored = OnDisk();
    EXPECT_EQ(stored.heroId, "mira");
    EXPECT_EQ(stored.coins, 7);
    EXPECT_TRUE(stored.IsOwned(config.GetHero("mira")));

    // No profile is stored in between, so this run can only know the hero from the file the
    // purchase left.
    const nlohmann::json level = Run(30, "", "--scene 1-1");
    ASSERT_TRUE(level.is_object() && level["hero"].is_object()) << lastOutput;
    EXPECT_EQ(level["hero"]["id"], "mira");
    EXPECT_FLOAT_EQ(level["hero"]["moveSpeed"].get<float>(), stored.moveSpeed(config))
        << "the hero plays with its own bonus";
    // A default profile moves more slowly, so the equality above cannot hold merely because the
    // hero has no bonus.
    EXPECT_GT(stored.moveSpeed(config), PlayerData(config).moveSpeed(config));
}

TEST_F(ShopProgram, WithoutEnoughCoinsTheStoredProfileKeepsItsHeroAndCoins) {
    const int price = HeroPrice("mira");
    ASSERT_GT(price, 0);
    // One coin short is the closest case that must be refused.
    StoreProfile(price - 1);
    const nlohmann::json r = Run(120, kBuyMira, "--scene 1.GreenForest");
    ASSERT_TRUE(r.is_object()) << lastOutput;
    const PlayerData stored = OnDisk();
    EXPECT_EQ(stored.heroId, "rufo");
    EXPECT_EQ(stored.coins, price - 1);
    EXPECT_FALSE(stored.IsOwned(config.GetHero("mira")));
}

TEST_F(ShopProgram, ASkillPointSpentOnTheMapRaisesTheHerosFieldInTheNextLevel) {
    // Level 3 gives two points, one for each level above the first. There are no coins, so the
    // upgrade is paid with a point alone and one point is left afterwards.
    StoreProfile(0, 3); // two free points
    const nlohmann::json before = Run(30, "", "--scene 1-1");
    ASSERT_TRUE(before.is_object() && before["hero"].is_object()) << lastOutput;
    // The speed before the upgrade is measured in the program itself, so the last check compares
    // two real runs and expects exactly one increment between them.
    const float speed = before["hero"]["moveSpeed"].get<float>();

    const nlohmann::json r = Run(120, "30 click ButtonUpgrade\n+40 click ButtonUp_move_speed\n", "--scene 1.GreenForest");
    ASSERT_TRUE(r.is_object()) << lastOutput;
    const PlayerData stored = OnDisk();
    EXPECT_EQ(stored.spMoveSpeed, 1);
    EXPECT_EQ(stored.skillPoints(), 1);

    const nlohmann::json after = Run(30, "", "--scene 1-1");
    ASSERT_TRUE(after.is_object() && after["hero"].is_object()) << lastOutput;
    EXPECT_FLOAT_EQ(after["hero"]["moveSpeed"].get<float>(), speed + config.GetSkill("move_speed").increment);
    EXPECT_FLOAT_EQ(after["hero"]["jumpForce"].get<float>(), before["hero"]["jumpForce"].get<float>())
        << "only the skill bought changed";
}

} // namespace
} // namespace game
