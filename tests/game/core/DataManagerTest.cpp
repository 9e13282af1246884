/*
 * Checks the life of the player's profile in DataManager: taking the text stored by the cloud
 * layer, completing or creating the profile at Initialize, and saving it back. DataManager is
 * static, so the fixture resets it around every test and lends it settings, a cloud service and a
 * configuration that the fixture owns. A stored profile has to be handed over before Initialize,
 * which makes a new one only if none was loaded. Several tests damage the stored file and check
 * that its contents survive on disk whatever happens next. Others cover the language, the current
 * world's scene and the helpers that work on the loaded profile.
 */
#include "game/core/DataManager.hpp"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/core/Log.hpp"
#include "engine/storage/AtomicFile.hpp"
#include "engine/storage/Resources.hpp"
#include "engine/storage/Settings.hpp"
#include "platform/cloud/CloudServices.hpp"
#include "tests/FileCallsRecorder.hpp"
#include "tests/game/core/PlayerDataPrint.hpp"

namespace game {

namespace {

// Gives each test its own directory, with device settings in one file and the cloud's files in a
// subdirectory, so tests can read, damage or reopen them directly.
class DataManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The counter separates the tests of one process and the process id separates processes,
        // so no test sees another's files.
        static int n = 0;
        dir = std::filesystem::temp_directory_path() /
              ("sb-dm-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        engine::Resources::SetAssetsDir(std::filesystem::path(SB_SOURCE_DIR) / "assets");
        config = Configuration::Load(std::filesystem::path(SB_SOURCE_DIR) / "assets" / "configuration.json");
        // Log lines are collected so that tests can check what was reported. The sink refers to
        // this fixture, so the old one is kept and put back in TearDown.
        oldSink = engine::SetLogSink([this](std::string_view l) { log.emplace_back(l); });
        DataManager::Reset();
        settings = std::make_unique<engine::Settings>(dir / "settings.json");
        cloud = std::make_unique<platform::CloudServices>(dir / "cloud");
        cloud->Initialize(true, true, false);
        // Lets the initialise request finish here, so a test starts with a cloud service that is
        // ready.
        cloud->Pump();
        // DataManager receives plain pointers while the fixture keeps ownership; this is why
        // TearDown resets it before the members are destroyed.
        DataManager::SetSettings(settings.get());
        DataManager::SetCloud(cloud.get());
        // A provider and not a fixed pointer, so a test can take the configuration away again by
        // passing null.
        DataManager::SetConfigurationProvider([this] { return &config; });
    }
    void TearDown() override {
        DataManager::Reset();
        engine::SetLogSink(std::move(oldSink));
        std::filesystem::remove_all(dir);
    }
    // Boot's order: initialise, load, hand the variable to DataManager, then Initialize.
    std::string LoadThroughCloud(platform::CloudServices& c) {
        bool loaded = false;
        // The load is requested from inside the initialise handler, so the two steps cannot run in
        // the wrong order.
        c.onInitializeComplete = [&] { c.LoadFromCloud(); };
        c.onCloudLoadComplete = [&](bool) { loaded = true; };
        c.Initialize(true, true, false);
        // Bounded at five rounds: an event that does not come fails the check below instead of
        // hanging the test.
        for (int frame = 0; frame < 5 && !loaded; ++frame)
            c.Pump();
        EXPECT_TRUE(loaded);
        return c.GetString("profile");
    }

    std::filesystem::path dir;
    Configuration config;
    std::unique_ptr<engine::Settings> settings;
    std::unique_ptr<platform::CloudServices> cloud;
    std::vector<std::string> log;
    std::function<void(std::string_view)> oldSink;
};

TEST_F(DataManagerTest, InitializeCreatesOnceAndRefreshesExperience) {
    EXPECT_EQ(DataManager::PlayerData(), nullptr);
    DataManager::Initialize(config);
    game::PlayerData* p = DataManager::PlayerData();
    ASSERT_NE(p, nullptr);
    ASSERT_NE(DataManager::Localizator(), nullptr);
    ASSERT_NE(DataManager::ExpaSystem(), nullptr);
    EXPECT_EQ(DataManager::ExpaSystem()->PointsToLevelUp(), config.startBasic);
    EXPECT_EQ(DataManager::WorldsCount(), 6);
    // Changes the level behind the experience system's back; only the second Initialize makes the
    // two agree again.
    p->level = 3;
    DataManager::Initialize(config);
    // The second call keeps the existing object, so pointers to the profile stay valid.
    EXPECT_EQ(DataManager::PlayerData(), p);
    ExpaSystem expected;
    // The system is set up with the level minus one: level 3 corresponds to 2 here.
    expected.Setup(config, 2);
    EXPECT_EQ(DataManager::ExpaSystem()->GainedPointsUntil(), expected.GainedPointsUntil());
    // Takes an index from 0 and clamps it: -5 gives the first world, whose id is 1, and 99 the
    // last. The ById form below takes the id itself, so 3 is found at index 2.
    EXPECT_EQ(DataManager::GetWorldStat(-5).id, 1);
    EXPECT_EQ(DataManager::GetWorldStat(99).id, 6);
    EXPECT_EQ(DataManager::GetWorldStatById(3).keyName, config.worlds[2].keyName);
    EXPECT_EQ(DataManager::GetConguration(), &config);
    EXPECT_EQ(DataManager::Cloud(), cloud.get());
    EXPECT_EQ(DataManager::DeviceSettings(), settings.get());
}

TEST_F(DataManagerTest, DeviceSettings) {
    EXPECT_EQ(DataManager::qualityLevel(), 1);
    DataManager::SetQualityLevel(3);
    EXPECT_FALSE(DataManager::IsPrivacyPolicyAdoption());
    DataManager::SaveAdoptionPrivacyPolicy();
    EXPECT_TRUE(DataManager::IsPrivacyPolicyAdoption());
    // A second object reads the file anew, which proves the values reached the disk and not only
    // memory.
    engine::Settings reread(dir / "settings.json");
    EXPECT_EQ(reread.GetInt("quality"), 3);
    EXPECT_EQ(reread.GetInt("pp_accepted"), 1);

    // Without settings the getters fall back to level 1 and not accepted, although 3 and an
    // acceptance were stored just before.
    DataManager::SetSettings(nullptr);
    EXPECT_EQ(DataManager::qualityLevel(), 1);
    EXPECT_FALSE(DataManager::IsPrivacyPolicyAdoption());
}

TEST_F(DataManagerTest, SaveThenLoadThroughTheCloud) {
    DataManager::SavePlayerProfile(); // no profile: nothing happens
    EXPECT_EQ(cloud->GetString("profile"), "");

    DataManager::Initialize(config);
    DataManager::PlayerData()->coins = 321;
    DataManager::PlayerData()->GetLevelByID(1, 3).completed = true;
    DataManager::SavePlayerProfile();
    // Copied after the save, because saving stamps saveTime; a copy taken earlier would differ
    // from what is loaded back.
    const game::PlayerData saved = *DataManager::PlayerData();
    EXPECT_GT(saved.saveTime, 0u);

    // Drops the profile in memory, so the equality at the end can only come from the stored file.
    DataManager::Reset();
    platform::CloudServices again(dir / "cloud");
    DataManager::SetCloud(&again);
    EXPECT_TRUE(DataManager::OnCloudLoadComplete(LoadThroughCloud(again)));
    DataManager::Initialize(config);
    EXPECT_EQ(*DataManager::PlayerData(), saved);
}

TEST_F(DataManagerTest, EmptyCloudTextMeansNoProfile) {
    EXPECT_FALSE(DataManager::OnCloudLoadComplete(""));
    EXPECT_EQ(DataManager::PlayerData(), nullptr);
}

TEST_F(DataManagerTest, CorruptStoredProfileIsKeptAsideAndANewOneMade) {
    // Valid Base64 whose content is no profile, so the damage shows only after the first decoding
    // step.
    const std::string garbage = "bm90IGEgcHJvZmlsZQ=="; // Base64 of "not a profile"
    ASSERT_TRUE(engine::WriteFileAtomic(dir / "cloud" / "profile", garbage));
    platform::CloudServices c(dir / "cloud");
    DataManager::SetCloud(&c);
    EXPECT_FALSE(DataManager::OnCloudLoadComplete(LoadThroughCloud(c)));
    EXPECT_EQ(DataManager::PlayerData(), nullptr);
    // The original text must survive unchanged under the new name, so that it can still be
    // examined or recovered.
    EXPECT_EQ(engine::ReadFile(dir / "cloud" / "profile.bad-1"), garbage);
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log.back().find("profile.bad-1"), std::string::npos) << log.back();

    // Starting afresh and saving must write a new, readable profile and leave the copy kept aside
    // alone.
    DataManager::Initialize(config);
    DataManager::SavePlayerProfile();
    EXPECT_EQ(engine::ReadFile(dir / "cloud" / "profile.bad-1"), garbage);
    auto stored = engine::ReadFile(dir / "cloud" / "profile");
    ASSERT_TRUE(stored);
    EXPECT_NO_THROW(game::PlayerData::Decode(*stored));
}

// Editors and tools end a file with a newline or pad it; the profile is still the player's.
TEST_F(DataManagerTest, StoredProfileWithSurroundingWhiteSpaceLoads) {
    DataManager::Initialize(config);
    DataManager::PlayerData()->coins = 19;
    const std::string text = DataManager::PlayerData()->Encode();
    // Base64::Decode itself refuses a trailing newline, so the surrounding white space has to be
    // removed before the text gets there.
    for (const std::string& padded : {text + "\n", text + "\r\n", "  " + text + " \t\n"}) {
        DataManager::Reset();
        ASSERT_TRUE(engine::WriteFileAtomic(dir / "cloud" / "profile", padded));
        platform::CloudServices c(dir / "cloud");
        DataManager::SetCloud(&c);
        EXPECT_TRUE(DataManager::OnCloudLoadComplete(LoadThroughCloud(c)));
        ASSERT_NE(DataManager::PlayerData(), nullptr);
        EXPECT_EQ(DataManager::PlayerData()->coins, 19);
        // The padding must not count as damage, which would have moved the player's file aside.
        EXPECT_FALSE(std::filesystem::exists(dir / "cloud" / "profile.bad-1"));
    }
}

// When the broken profile cannot be moved aside, it stays where it is and nothing is saved over it.
TEST_F(DataManagerTest, CorruptProfileThatCannotBeKeptAsideIsNeverSavedOver) {
    const std::string garbage = "bm90IGEgcHJvZmlsZQ==\n";
    ASSERT_TRUE(engine::WriteFileAtomic(dir / "cloud" / "profile", garbage));
    platform::CloudServices c(dir / "cloud");
    DataManager::SetCloud(&c);
    const std::string text = LoadThroughCloud(c);
    {
        // The recorder lives only in this block, so the forced failure hits the rename and not the
        // later attempt to save.
        engine::test::FileCallsRecorder calls;
        calls.FailCall(0, EIO); // the rename that keeps it aside
        EXPECT_FALSE(DataManager::OnCloudLoadComplete(text));
        ASSERT_TRUE(calls.Failed());
        EXPECT_EQ(calls.calls[0].name, "rename");
    }
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log.back().find("not saved over"), std::string::npos) << log.back();
    EXPECT_NE(log.back().find(dir.string()), std::string::npos) << log.back();
    DataManager::Initialize(config);
    DataManager::SavePlayerProfile();
    // The save has to be refused, not just fail to matter: the stored file is the only copy of the
    // player's data.
    EXPECT_FALSE(c.LastSaveOk());
    // Compared to the last byte, including the newline at the end of the text.
    EXPECT_EQ(engine::ReadFile(dir / "cloud" / "profile"), garbage);
}

TEST_F(DataManagerTest, CorruptTextNotYetStoredIsWrittenAside) {
    // Set in memory only, so there is no file to rename and the text itself has to be written to
    // the side.
    cloud->SetString("profile", "%%%");
    EXPECT_FALSE(DataManager::OnCloudLoadComplete(cloud->GetString("profile")));
    EXPECT_EQ(engine::ReadFile(dir / "cloud" / "profile.bad-1"), "%%%");
    // The variable is emptied too, so the broken text cannot be stored by a later save.
    EXPECT_EQ(cloud->GetString("profile"), "");
}

TEST_F(DataManagerTest, CurrentWorldMapSceneClampsTheCurrentWorld) {
    EXPECT_EQ(DataManager::CurrentWorldMapScene(), config.worldMapSceneNames[0]); // no profile yet
    DataManager::Initialize(config);
    // Worlds count from 1 and the scene names from index 0. World 0 is treated as the first, and 7
    // or 255 as the last.
    struct Case {
        int world;
        const char* scene;
    } cases[] = {{0, "1.GreenForest"}, {1, "1.GreenForest"}, {3, "3.Winterland"},
                 {6, "6.BonusLevels"}, {7, "6.BonusLevels"}, {255, "6.BonusLevels"}};
    for (const auto& c : cases) {
        DataManager::PlayerData()->currentWorldId = static_cast<std::uint8_t>(c.world);
        EXPECT_EQ(DataManager::CurrentWorldMapScene(), c.scene) << c.world;
    }
    Configuration fewNames = config;
    // The clamp follows the number of names in the given configuration: world 5 with two names
    // gives the second.
    fewNames.worldMapSceneNames.resize(2);
    DataManager::PlayerData()->currentWorldId = 5;
    EXPECT_EQ(DataManager::CurrentWorldMapScene(&fewNames), "2.SandyDesert");
    // With neither a configuration passed in nor a provider there is no scene to name, and the
    // answer is an empty string.
    DataManager::SetConfigurationProvider(nullptr);
    EXPECT_EQ(DataManager::CurrentWorldMapScene(), "");
}

TEST_F(DataManagerTest, LocaliserTakesTheLoadedProfilesLanguageElseTheDevices) {
    // A full locale name is reduced to its language part, "ru", which selects the table.
    DataManager::SetDeviceLanguage("ru_RU.UTF-8");
    DataManager::InitLocalizator(config);
    EXPECT_EQ(DataManager::Localizator()->Language(), "ru");
    DataManager::Reset();

    game::PlayerData p(config);
    p.language = "ru";
    ASSERT_TRUE(DataManager::OnCloudLoadComplete(p.Encode()));
    DataManager::Initialize(config); // device language is "en" after Reset
    EXPECT_EQ(DataManager::Localizator()->Language(), "ru");
    // The Russian name shows that the table itself was loaded, not only that the language was
    // noted.
    EXPECT_EQ(EnemyData{.keyName = "enemy_spider"}.GetName(), "Паук");
}

TEST_F(DataManagerTest, LoadedProfileOfAnOlderConfigurationIsExtendedAtInitialize) {
    // Stands for a profile saved when the game had three worlds and a single level achievement.
    Configuration old = config;
    old.worlds.resize(3);
    old.levelsAchievements.resize(1);
    game::PlayerData p(old);
    p.GetLevelByID(3, 10).completed = true;
    p.achievments.levels.rewarded = {2};
    ASSERT_TRUE(DataManager::OnCloudLoadComplete(p.Encode()));
    DataManager::Initialize(config);
    game::PlayerData* now = DataManager::PlayerData();
    // Initialize adds the missing worlds and reward slots at the end; the progress in level 3-10
    // and the first reward mark keep their places.
    EXPECT_EQ(now->worlds.size(), 6u);
    EXPECT_TRUE(now->GetLevelByID(3, 10).completed);
    EXPECT_EQ(now->achievments.levels.rewarded.size(), config.levelsAchievements.size());
    EXPECT_EQ(now->achievments.levels.rewarded[0], 2);
}

TEST_F(DataManagerTest, BagHelpersWorkOnTheProfile) {
    EXPECT_EQ(BoostItems::GetQuantityInPlayerBag(BoostItems::Type::HammersPack), 0); // no profile
    BoostItems::AddQuantityInPlayerBag(BoostItems::Type::HammersPack, 3);            // ignored
    DataManager::Initialize(config);
    BoostItems::AddQuantityInPlayerBag(BoostItems::Type::HammersPack, 3);
    // A new profile starts with one pack, so 1 + 3 gives 4; the 3 added before there was a profile
    // are not counted.
    EXPECT_EQ(BoostItems::GetQuantityInPlayerBag(BoostItems::Type::HammersPack), 4);
}

TEST_F(DataManagerTest, DerivedValuesUseTheProvidedConfiguration) {
    DataManager::Initialize(config);
    game::PlayerData* p = DataManager::PlayerData();
    EXPECT_EQ(p->healthPoints(), p->healthPoints(config));
    // The version without an argument asks the provider on each call, so taking the provider away
    // changes the result at once.
    DataManager::SetConfigurationProvider(nullptr);
    EXPECT_EQ(p->healthPoints(), 0); // built-in defaults: no skills, no heroes
}

} // namespace
} // namespace game
