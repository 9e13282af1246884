#pragma once
// What the headless level fixtures share: fresh game data and time at full speed around each test, the
// world, the level's controller and hero once a fixture has loaded its scene, and the on-screen
// controls driven frame by frame as a player's touches would.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Project.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"
#include "game/core/DataManager.hpp"
#include "game/hero/PlayerController.hpp"
#include "game/level/GameMaster.hpp"

namespace game::testing {

class DrivenScene : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60;

    void SetUp() override {
        engine::Project::EnsureLoaded();
        engine::Time::SetScale(1);
        DataManager::Reset();
    }
    void TearDown() override {
        w.Shutdown();
        engine::Time::SetScale(1);
        DataManager::Reset();
    }

    /// Holds (or lets go of) an on-screen control from the next frame on.
    void Press(const char* control, bool held = true) { pending.push_back({control, held}); }
    void Release(const char* control) { Press(control, false); }
    void Frame() {
        input->BeginFrame();
        for (auto& [name, held] : pending)
            input->SetControlInjected(name, held);
        pending.clear();
        w.Frame(kFrame);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Frame();
    }
    void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }

    engine::World w;
    engine::Input* input = nullptr; ///< set by the fixture once its scene is loaded
    GameMaster* gm = nullptr;
    PlayerController* hero = nullptr;
    std::vector<std::pair<std::string, bool>> pending;
};

} // namespace game::testing
