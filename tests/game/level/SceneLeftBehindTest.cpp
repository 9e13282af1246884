// What a scene sets up goes with it: leaving a level for the map leaves no controller, screen or
// power-up of the level reachable, and opening the level again starts as the first opening did;
// the map's pictures go once the level has drawn its first frame, and come back alike.
#include <SDL.h>

#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/core/Object.hpp"
#include "engine/core/SceneInstance.hpp"
#include "engine/render/AtlasPage.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteRenderer.hpp"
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
    /// Every picture the scene's sprite renderers show, by path, with a hash of its pixels (read from
    /// its page, which holds them: no display draws in these tests).
    std::map<std::string, uint64_t> Pictures() const {
        std::map<std::string, uint64_t> out;
        for (auto* r : w.FindObjectsOfType<engine::SpriteRenderer>(true)) {
            const engine::Sprite* s = r->GetSprite();
            if (!s || !s->FromAsset()) continue;
            uint64_t h = 1469598103934665603ull;
            const SDL_Surface* px = s->Page() ? s->Page()->Surface() : nullptr;
            if (px && !s->IsMarker()) {
                const engine::Rect& at = s->PageRect();
                for (int y = int(at.y); y < int(at.y + at.h); ++y)
                    for (int x = int(at.x); x < int(at.x + at.w); ++x) {
                        h ^= static_cast<const uint32_t*>(px->pixels)[y * px->pitch / 4 + x];
                        h *= 1099511628211ull;
                    }
            } else {
                h = 0; // no pixels to compare: a marker, or a page that gave them to its texture
            }
            out[s->Path()] = h;
        }
        return out;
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

TEST_F(SceneLeftBehind, LeavingTheMapLetsGoOfItsPicturesAndTheyComeBackAlike) {
    Load("1-1");
    Frames(3);
    const auto level = Pictures();
    const size_t levelPages = engine::AtlasPage::LiveBytes();
    w.LoadSceneNow(kMap);
    Frames(3);
    const auto map = Pictures();
    std::map<std::string, std::weak_ptr<engine::Sprite>> mapOnly;
    for (const auto& [path, hash] : map) {
        EXPECT_NE(hash, 0u) << path << " holds its pixels";
        if (!level.contains(path)) mapOnly[path] = engine::Sprite::Load(path);
    }
    ASSERT_GT(mapOnly.size(), 5u) << "the map shows pictures of its own";
    const size_t mapPages = engine::AtlasPage::LiveBytes();
    ASSERT_GT(mapPages, levelPages) << "the map's pictures fill pages of their own";

    w.LoadSceneNow("1-1");
    Frames(1);
    for (const auto& [path, sprite] : mapOnly) EXPECT_TRUE(sprite.expired()) << path << " is let go in the level";
    // The level's pages hold what the level shows again, not the map's pictures as well (pages of
    // earlier tests in this program may stay, so the bound is the map's, not the level's own).
    EXPECT_LT(engine::AtlasPage::LiveBytes(), mapPages);
    EXPECT_EQ(Pictures(), level) << "the level shows the same pictures as the first time";

    w.LoadSceneNow(kMap);
    Frames(3);
    EXPECT_EQ(Pictures(), map) << "the map's pictures come back with the same pixels";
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
