// Spinning blades and fire drops are drawn in the look of the level's own world: in worlds 2 to 6
// the blade's picture, the fire drop's flames (its animator) and the colour of its trail are that
// world's; the first world, and a world without a look of its own, keep the first world's.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.hpp"
#include "engine/particles/ParticleSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/level/WorldLook.hpp"
#include "game/mechanisms/Firedrop.hpp"
#include "game/mechanisms/Sword.hpp"
#include "tests/game/level/LevelScene.hpp"

namespace game {
namespace {

class WorldLookTest : public testing::LevelScene {
protected:
    /// 2-10's map (blades and fire drops) built as the level `name`, whatever map that name has.
    void Build(const std::string& name) {
        if (!registered_) {
            auto file = engine::FindSceneFile("2-10");
            w.AddSceneSource({[](std::string_view) { return true; },
                              [file](std::string_view, engine::World& world) { engine::BuildTiledScene(world, file); }});
            registered_ = true;
        }
        w.LoadSceneNow(name);
        w.Frame(kFrame);
    }
    bool registered_ = false;
};

bool EndsWith(const std::string& s, const std::string& end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

TEST_F(WorldLookTest, BladesAndFireDropsWearTheirLevelsWorldsLook) {
    struct Case {
        const char* scene;
        const char* dir;     // where its pictures are, under sprites/mechanisms/ and anim/
        const char* sparks;  // the trail's start colour
    } cases[] = {{"1-10", "", "#ffb21fff"},       {"2-10", "world2/", "#ffd23fff"}, {"3-10", "world3/", "#8cc8ecff"},
                 {"4-10", "world4/", "#f2a541ff"}, {"5-10", "world5/", "#7ee0ffff"}, {"6-4", "world6/", "#ffe066ff"},
                 {"9-1", "", "#ffb21fff"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        Build(c.scene);
        const std::string dir = c.dir;
        auto blades = w.FindObjectsOfType<Sword>(true);
        ASSERT_FALSE(blades.empty());
        for (Sword* s : blades) {
            auto* r = s->GetComponent<engine::SpriteRenderer>();
            ASSERT_TRUE(r && r->GetSprite());
            EXPECT_EQ(r->GetSprite()->Path(), "sprites/mechanisms/" + dir + "sword.svg");
        }
        auto drops = w.FindObjectsOfType<Firedrop>(true);
        ASSERT_FALSE(drops.empty());
        for (Firedrop* d : drops) {
            engine::Object* flame = d->object().Find("Sprite");
            ASSERT_NE(flame, nullptr);
            auto* a = flame->GetComponent<engine::Animator>();
            ASSERT_TRUE(a && a->Controller());
            EXPECT_TRUE(EndsWith(a->Controller()->File(), "anim/" + dir + "firedrop.json")) << a->Controller()->File();
            EXPECT_EQ(a->CurrentStateName(), "Burn") << "the flames' own animator plays";
            auto* trail = d->object().Find("Trail")->GetComponent<engine::ParticleSystem>();
            ASSERT_NE(trail, nullptr);
            EXPECT_EQ(engine::detail::WriteColor(trail->startColor), c.sparks);
        }
        // What the flames show after a few frames of burning is the world's own picture.
        w.Frame(kFrame * 12);
        for (Firedrop* d : drops) {
            auto* r = d->object().Find("Sprite")->GetComponent<engine::SpriteRenderer>();
            ASSERT_TRUE(r && r->GetSprite());
            const std::string shown = r->GetSprite()->Path();
            EXPECT_TRUE(shown == "sprites/mechanisms/" + dir + "firedrop_0.svg" ||
                        shown == "sprites/mechanisms/" + dir + "firedrop_1.svg")
                << shown;
        }
    }
}

} // namespace
} // namespace game
