/*
 * Builds a fresh world for each test, with a level object and a hero in it, on top of a player
 * profile made from the game's configuration. The time scale and the data manager are shared by
 * the whole process, so both are reset before and after a test. Tests put items into w and then
 * step frames, directly or through Touch and Seconds, to let them act.
 */
#pragma once
// A bare level for item tests: the level's counters and brick rules, a profile, and a stand-in hero
// (tagged "Player", with Health and a kinematic body) that touches things by being moved.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Object.hpp"
#include "engine/core/Project.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/core/Configuration.hpp"
#include "game/core/DataManager.hpp"
#include "game/core/PlayerData.hpp"
#include "game/hero/Health.hpp"
#include "game/items/LevelCounters.hpp"
#include "game/level/Bricks.hpp"
#include "tests/game/Frame.hpp"

namespace game::testing {

class ItemsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Project::EnsureLoaded();
        engine::Time::SetScale(1);
        DataManager::Reset();
        // Static, so the file is read once per test program and the configuration outlives the
        // fixtures that use it.
        static const Configuration config =
            Configuration::Load(std::string(SB_SOURCE_DIR) + "/assets/configuration.json");
        DataManager::Initialize(config);
        profile = DataManager::PlayerData();
        auto* level = w.CreateObject("Level");
        counters = level->AddComponent<LevelCounters>();
        counters->coinPrefab = {"templates/items/coin_pop.json"};
        counters->healthVitalPrefab = {"templates/items/vial.json"};
        bricks = level->AddComponent<Bricks>();
        bricks->scrapsPrefab = {"templates/effects/scraps.json"};
        bricks->enemyLayer = Mask("Enemies");
        hero = w.CreateObject("Hero");
        hero->SetTag("Player");
        hero->SetLayer(engine::Project::LayerIndex("Player"));
        // Parked out of the way; Touch brings the hero back to this same spot.
        hero->SetPosition(engine::Vec2{-50, -50});
        auto* body = hero->AddComponent<engine::Rigidbody2D>();
        body->bodyType = engine::BodyType2D::Kinematic;
        heroBox = hero->AddComponent<engine::BoxCollider2D>();
        heroBox->SetSize({0.8f, 1.8f});
        health = hero->AddComponent<Health>();
        w.Frame(kFrame);
    }
    // w is a member, so its objects are destroyed after this reset, together with the fixture.
    void TearDown() override {
        engine::Time::SetScale(1);
        DataManager::Reset();
    }
    static engine::LayerMask Mask(std::string_view layer) {
        return {1u << engine::Project::LayerIndex(layer)};
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) w.Frame(kFrame);
    }
    // Counts 60 frames to a second: 0.5 s is 30 frames. Rounding to the nearest keeps a product
    // just under a whole number from losing a frame.
    void Seconds(float s) { Frames(static_cast<int>(std::lround(s * 60))); }
    /// Puts the hero's box over a point and lets the physics report it.
    void Touch(engine::Vec2 at) {
        hero->SetPosition(at);
        Frames(3);
        // Leaving ends the contact, so touching the same spot again is a new one. A call takes
        // five frames in all.
        hero->SetPosition(engine::Vec2{-50, -50});
        Frames(2);
    }

    engine::World w;
    PlayerData* profile = nullptr;
    LevelCounters* counters = nullptr;
    Bricks* bricks = nullptr;
    engine::Object* hero = nullptr;
    engine::BoxCollider2D* heroBox = nullptr;
    Health* health = nullptr;
};

} // namespace game::testing
