#pragma once
// Level 1-1 loaded headless under a chosen scene name, with the hero, the level controller, the
// camera and a recording stand-in for the level's screen.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Project.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"
#include "engine/tiled/TiledScene.hpp"
#include "game/camera/CameraFollow.hpp"
#include "game/core/DataManager.hpp"
#include "game/core/SceneTransit.hpp"
#include "game/hero/Health.hpp"
#include "game/hero/PlayerController.hpp"
#include "game/level/Checkpoint.hpp"
#include "game/level/GameMaster.hpp"
#include "game/level/LevelUi.hpp"
#include "tests/game/DrivenScene.hpp"

namespace game::testing {

/// Counts what the level asked of its screen.
struct RecordingUi : LevelUi {
    int started = 0, completed = 0, failed = 0, continued = 0, scoresLoaded = 0, fades = 0;
    int completedWorld = 0, completedLevel = 0;
    void OnLevelStart() override { ++started; }
    void OnLevelCompleted(int world, int level) override {
        ++completed;
        completedWorld = world;
        completedLevel = level;
    }
    void OnLevelFailed() override { ++failed; }
    void OnLevelContinue() override { ++continued; }
    void LoadScores() override { ++scoresLoaded; }
    void Print(const std::string& text) override { printed.push_back(text); }
    void SetOverlapMessanger() override { ++overlaps; }
    std::vector<std::string> printed; ///< finished texts put on the message strip
    int overlaps = 0;
};

class LevelScene : public DrivenScene {
protected:
    /// Builds assets/scenes/1-1.tmj as the scene `name` ("1-3", "Boss-Test", ...).
    void Load(const std::string& name = "1-1") {
        auto file = engine::FindSceneFile("1-1");
        engine::RegisterTiledScenes(w);
        // Every numbered name (a restart, the next level) builds the same map.
        w.AddSceneSource({[name](std::string_view n) {
                              int world = 0, level = 0;
                              GameMaster::IdentifyLevel(std::string(n), world, level);
                              return n == name || level != 0;
                          },
                          [file](std::string_view, engine::World& world) { engine::BuildTiledScene(world, file); }});
        w.LoadSceneNow(name);
        input = &engine::Input::Of(w);
        gm = GameMaster::Instance;
        ASSERT_NE(gm, nullptr);
        hero = gm->PlayerHero();
        ASSERT_NE(hero, nullptr);
        camera = gm->Camera();
        gm->SetUi(&ui);
    }
    /// Puts the hero at `at` (feet) at once.
    void Teleport(engine::Vec2 at) { hero->object().SetPosition(at); }
    Level& Record(int world, int level) { return DataManager::PlayerData()->GetLevelByID(world, level); }

    CameraFollow* camera = nullptr;
    RecordingUi ui;
};

} // namespace game::testing
