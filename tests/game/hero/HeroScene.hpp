#pragma once
// A developer scene loaded headless, driven through the on-screen buttons' controls frame by frame
// (as the keyboard or the replay would press them), with the hero at hand.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Project.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"
#include "engine/tiled/TiledScene.hpp"
#include "game/core/DataManager.hpp"
#include "game/hero/Health.hpp"
#include "game/hero/PlayerController.hpp"
#include "game/level/GameMaster.hpp"
#include "game/physics/CharacterController2D.hpp"
#include "tests/game/Frame.hpp"

namespace game::testing {
constexpr float kStep = 0.02f;

class HeroScene : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Project::EnsureLoaded();
        engine::Time::SetScale(1);
        DataManager::Reset();
    }
    void TearDown() override {
        engine::Time::SetScale(1);
        DataManager::Reset();
    }

    void Load(const std::string& scene) {
        engine::RegisterTiledScenes(w);
        w.LoadSceneNow(scene);
        input = &engine::Input::Of(w);
        hero = w.FindObjectOfType<PlayerController>();
        ASSERT_NE(hero, nullptr) << scene;
        mover = hero->Controller();
        health = hero->health();
        gm = GameMaster::Instance;
        ASSERT_NE(gm, nullptr);
    }
    /// Presses or releases an on-screen control ("left", "right", "jump", "attack") from the next frame on.
    void Press(const char* control) { pending.push_back({control, true}); }
    void Release(const char* control) { pending.push_back({control, false}); }
    /// One frame (1/60 s by default); returns whether a physics step ran in it.
    bool Frame(float seconds = kFrame) {
        input->BeginFrame();
        for (auto& [name, held] : pending)
            input->SetControlInjected(name, held);
        pending.clear();
        uint64_t before = w.FixedStepCount();
        w.Frame(seconds);
        return w.FixedStepCount() != before;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Frame();
    }
    /// Frames until a physics step has run (at most two frames at 60 per second).
    void NextStep() {
        while (!Frame()) {
        }
    }
    void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }
    engine::Vec2 Feet() const { return hero->object().Position2(); }

    engine::World w;
    engine::Input* input = nullptr;
    PlayerController* hero = nullptr;
    CharacterController2D* mover = nullptr;
    Health* health = nullptr;
    GameMaster* gm = nullptr;
    std::vector<std::pair<std::string, bool>> pending;
};

} // namespace game::testing
