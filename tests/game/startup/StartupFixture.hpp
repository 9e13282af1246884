#pragma once
// A start-up world for tests: DataManager wired to settings and a cloud layer in a fresh temporary
// folder, the cloud's events pumped once per frame before the components run (held back a few extra
// frames when a test asks), and stand-in scenes that only record that they were opened.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/core/Project.hpp"
#include "engine/core/World.hpp"
#include "engine/storage/Resources.hpp"
#include "engine/storage/Settings.hpp"
#include "game/core/Configuration.hpp"
#include "game/core/DataManager.hpp"
#include "game/core/Localizator.hpp"
#include "game/core/PlayerData.hpp"
#include "platform/cloud/CloudServices.hpp"

namespace game::testing {

inline const std::filesystem::path& AssetsPath() {
    static const std::filesystem::path p = std::filesystem::path(SB_SOURCE_DIR) / "assets";
    return p;
}

class StartupFixture : public ::testing::Test {
protected:
    void SetUp() override {
        static int n = 0;
        dir = std::filesystem::temp_directory_path() /
              ("sb-startup-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        engine::Resources::SetAssetsDir(AssetsPath());
        engine::Project::EnsureLoaded();
        oldSink = engine::SetLogSink([this](std::string_view l) { log.emplace_back(l); });
        DataManager::Reset();
        DataManager::SetDeviceLanguage("en");
        Localizator::SetDeviceLanguage("en");
        world = std::make_unique<engine::World>();
        world->SetFixedDelta(engine::Project::FixedStep());
        // The cloud's events come before the components' updates, as the program's loop delivers them.
        world->AddSystem(engine::Phase::PreUpdate, [this] { PumpCloud(); });
        world->AddSceneSource(
            {[this](std::string_view name) { return stubScenes.count(std::string(name)) > 0; },
             [this](std::string_view name, engine::World& w) {
                 opened.emplace_back(name);
                 w.CreateObject("Stub " + std::string(name));
             }});
    }
    void TearDown() override {
        world.reset();
        DataManager::Reset();
        cloud.reset();
        settings.reset();
        engine::SetLogSink(std::move(oldSink));
        std::filesystem::remove_all(dir);
    }

    /// Opens the settings and the cloud layer in the folder and hands them to DataManager.
    void Wire() {
        settings = std::make_unique<engine::Settings>(dir / "settings.json");
        cloud = std::make_unique<platform::CloudServices>(dir / "cloud");
        DataManager::SetSettings(settings.get());
        DataManager::SetCloud(cloud.get());
    }

    /// Writes `text` as the stored cloud variable "profile" (as an earlier run would have left it).
    void StoreProfileText(const std::string& text) {
        platform::CloudServices c(dir / "cloud");
        c.Initialize(true, true, false);
        c.Pump();
        c.SetString(DataManager::kProfileVariable, text);
        c.SaveToCloud();
        c.Pump();
    }
    /// Writes raw bytes as the stored variable's file (what a damaged disk could leave).
    void StoreProfileBytes(const std::string& bytes) {
        std::filesystem::create_directories(dir / "cloud");
        std::ofstream(dir / "cloud" / "profile", std::ios::binary) << bytes;
    }
    PlayerData NewProfile() const { return PlayerData(Configuration::LoadAsset("configuration")); }
    /// Wires the stores and starts DataManager on `c`, which the fixture keeps (DataManager holds it).
    void StartDataManager(Configuration c) {
        Wire();
        config = std::move(c);
        DataManager::Initialize(config);
    }
    /// The shipped configuration, as the game reads it.
    static Configuration ShippedConfiguration() { return Configuration::Load(AssetsPath() / "configuration.json"); }
    PlayerData& Profile() { return *DataManager::PlayerData(); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            world->Frame(1.0f / 60.0f);
    }
    /// Steps until `done` holds (at most `limit` frames); returns whether it did.
    template <class F> bool FramesUntil(F done, int limit = 300) {
        for (int i = 0; i < limit && !done(); ++i)
            world->Frame(1.0f / 60.0f);
        return done();
    }
    bool Logged(std::string_view part) const {
        for (auto& l : log)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }

    std::filesystem::path dir;
    std::unique_ptr<engine::Settings> settings;
    std::unique_ptr<platform::CloudServices> cloud;
    std::unique_ptr<engine::World> world;
    Configuration config;
    std::set<std::string> stubScenes = {"Boot",         "Cinematic1",  "1.GreenForest", "2.SandyDesert",
                                        "3.Winterland", "4.MayaRuins", "5.ElvenCastle", "6.BonusLevels"};
    std::vector<std::string> opened;
    std::vector<std::string> log;
    /// Extra frames each batch of cloud events waits before it is delivered.
    int cloudDelayFrames = 0;

private:
    void PumpCloud() {
        if (!cloud) return;
        if (cloud->PendingEvents() == 0) {
            waitingSince = -1;
            return;
        }
        const auto frame = static_cast<long>(engine::Time::FrameCount());
        if (waitingSince < 0) waitingSince = frame;
        if (frame - waitingSince < cloudDelayFrames) return;
        waitingSince = -1;
        cloud->Pump();
    }
    long waitingSince = -1;
    std::function<void(std::string_view)> oldSink;
};

} // namespace game::testing
