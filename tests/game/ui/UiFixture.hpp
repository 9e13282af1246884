/*
 * Gives each test its own folder, settings, configuration and world, and puts the shared state of
 * the data layer back afterwards. DataManager is handed plain pointers to objects the fixture
 * owns, so set-up makes each object before passing it on, and tear-down resets DataManager before
 * the settings are freed. Time moves only when a test asks for frames.
 */
#pragma once
// A world with the profile, configuration, localiser and device settings in place (in a fresh
// temporary folder), the level handlers cleared and time running; frames of 1/60 s.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Project.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/storage/Resources.hpp"
#include "engine/storage/Settings.hpp"
#include "game/core/Configuration.hpp"
#include "game/core/DataManager.hpp"
#include "game/core/Localizator.hpp"
#include "game/core/PlayerData.hpp"
#include "game/ui/LevelControl.hpp"
#include "game/services/AdManager.hpp"
#include "game/ui/RewardedVideo.hpp"

namespace game::testing {

constexpr float kUiFrame = 1.0f / 60;

class UiFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running side by side apart, and the counter separates
        // the tests within one: the second test of process 4242 gets "sb-ui-4242-1". A folder left
        // by an earlier process with the same id is removed first.
        static int n = 0;
        dir = std::filesystem::temp_directory_path() /
              ("sb-ui-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        engine::Resources::SetAssetsDir(std::filesystem::path(SB_SOURCE_DIR) / "assets");
        engine::Project::EnsureLoaded();
        engine::Time::SetScale(1);
        DataManager::Reset();
        DataManager::SetDeviceLanguage("en");
        Localizator::SetDeviceLanguage("en");
        config = std::make_unique<Configuration>(Configuration::LoadAsset("configuration"));
        DataManager::SetConfigurationProvider([this] { return config.get(); });
        settings = std::make_unique<engine::Settings>(dir / "settings.json");
        DataManager::SetSettings(settings.get());
        DataManager::Initialize(*config);
        // The video hooks are shared by all tests, so those set by the test before are dropped
        // here.
        RewardedVideo::Current() = RewardedVideo{};
        world = std::make_unique<engine::World>();
    }
    void TearDown() override {
        // The world goes first, while the managers and settings its objects may still use are
        // alive.
        world.reset();
        AdManager::Reset();
        DataManager::Reset();
        settings.reset();
        engine::Time::SetScale(1);
        std::filesystem::remove_all(dir);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world->Frame(kUiFrame);
    }
    /// Frames covering `seconds` (rounded up).
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / kUiFrame + 0.999f)); }
    PlayerData& Profile() { return *DataManager::PlayerData(); }

    std::filesystem::path dir;
    std::unique_ptr<Configuration> config;
    std::unique_ptr<engine::Settings> settings;
    std::unique_ptr<engine::World> world;
};

} // namespace game::testing
