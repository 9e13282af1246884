// What a scene sets up goes with it: leaving a level for the map leaves no controller, screen or
// power-up of the level reachable, and opening the level again starts as the first opening did.
#include <map>
#include <string>

#include "engine/core/Object.hpp"
#include "engine/core/SceneInstance.hpp"
#include "game/core/QuitOverlay.hpp"
#include "game/effects/UpDownRolling.hpp"
#include "game/items/LevelCounters.hpp"
#include "game/items/MagnetEffector.hpp"
#include "game/items/ShieldEffector.hpp"
#include "game/items/SpeedsEffector.hpp"
#include "game/level/Bricks.hpp"
#include "game/level/Checkpoint.hpp"
#include "game/map/MapManager.hpp"
#include "game/ui/IngameUI.hpp"
#include "game/ui/UIWindowLevelPlay.hpp"
#include "tests/game/level/LevelScene.hpp"

namespace game::testing {
namespace {

constexpr const char* kMap = "1.GreenForest";

class SceneLeftBehind : public LevelScene {
protected:
    void PickUp(const char* type) {
        w.Instantiate(engine::TemplateRef{std::string("templates/items/") + type + ".json"},
                      hero->object().Position());
        Frames(4);
    }
    /// Every bobbing object's starting direction, by name and place.
    std::multimap<std::string, float> Bobs() const {
        std::multimap<std::string, float> out;
        for (auto* b : w.FindObjectsOfType<UpDownRolling>(true))
            out.emplace(b->object().name() + "@" + std::to_string(b->originY), b->amplitude);
        return out;
    }
};

TEST_F(SceneLeftBehind, LeavingALevelForTheMapLeavesNoControllerOfTheLevel) {
    Load("1-1");
    Frames(10);
    PickUp("shield");
    PickUp("speed");
    PickUp("magnet");
    ASSERT_TRUE(ShieldEffector::self && SpeedsEffector::self && MagnetEffector::self);
    ASSERT_NE(LevelCounters::PlayerHero(), nullptr);
    const int level = w.ActiveSceneId();

    w.LoadSceneNow(kMap);
    Frames(3);
    ASSERT_NE(MapManager::Instance, nullptr) << "the map is open";
    EXPECT_EQ(GameMaster::Instance, nullptr);
    EXPECT_EQ(LevelCounters::Instance, nullptr);
    EXPECT_EQ(Bricks::Instance, nullptr);
    EXPECT_EQ(IngameUI::Instance, nullptr);
    EXPECT_EQ(ShieldEffector::self, nullptr);
    EXPECT_EQ(SpeedsEffector::self, nullptr);
    EXPECT_EQ(MagnetEffector::self, nullptr);
    EXPECT_EQ(LevelCounters::PlayerHero(), nullptr);
    EXPECT_EQ(CheckpointTracker::Instance(), nullptr);
    EXPECT_FALSE(QuitOverlay::PauseScene(w)) << "the level's screen no longer pauses anything";
    EXPECT_FALSE(UIWindowLevelPlay::Opened(w));
    // Whatever kinds of scene controller there are: none is left in the level.
    if (auto* all = w.FindService<engine::SceneInstances>())
        all->ForEach([&](engine::Component& c) {
            EXPECT_NE(c.object().SceneId(), level) << c.object().name() << " still points into the level";
        });
}

TEST_F(SceneLeftBehind, ALevelOpenedAgainAfterTheMapStartsAsTheFirstTime) {
    Load("1-1");
    Frames(5);
    const auto first = Bobs();
    ASSERT_FALSE(first.empty()) << "1-1 has bobbing items";
    const engine::Vec3 start = hero->object().Position();
    // One more bobbing coin during play (as a brick releases one): the alternation of this opening
    // must not carry over to the next.
    w.Instantiate(engine::TemplateRef{"templates/items/coin.json"}, engine::Vec3{-50, 50, 0});
    Frames(30);

    // Held weakly: a new controller may well be made at the old one's freed address.
    const engine::Handle<GameMaster> old(gm);
    w.LoadSceneNow(kMap);
    Frames(3);
    w.LoadSceneNow("1-1");
    Frames(5);
    ASSERT_NE(GameMaster::Instance, nullptr);
    EXPECT_FALSE(old) << "the first opening's controller is gone, and a new one runs the level";
    EXPECT_EQ(Bobs(), first) << "every bob starts the way it started the first time";
    PlayerController* again = GameMaster::Instance->PlayerHero();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->object().Position(), start);
    EXPECT_EQ(ShieldEffector::self, nullptr);
}

} // namespace
} // namespace game::testing
