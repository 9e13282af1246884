// The level's shared effects: each pick-up, axe hit and the axe-pack boost replays the one copy the
// level controller made at its creation, at the right place, and no event makes a new one.
#include <array>
#include <cmath>

#include "engine/core/Object.hpp"
#include "engine/particles/ParticleSystem.hpp"
#include "game/core/PlayerData.hpp"
#include "game/ui/ButtonInventory.hpp"
#include "tests/game/items/HeroItemsScene.hpp"

namespace game::testing {
namespace {

enum class Effect { AxeHit, Coin, AxePickUp, Healing, Hammers };
constexpr std::array<const char*, 5> kEffectNames{"axe hit", "coin", "axe pick-up", "healing", "hammers"};

struct EffectCase {
    const char* name;
    const char* placed; ///< template laid twice in the hero's way (x 6 and 9), or null
    bool wall;          ///< a stone wall at x 7 for thrown axes
    bool boost;         ///< the axe-pack boost from the HUD
    bool hurt;          ///< the hero starts hurt (a vial heals only then)
    Effect expected;
    bool onHero;          ///< the copy is a child of the hero
    float x, y, tolerance; ///< where the first play is (onHero: relative to the hero's feet)
};
void PrintTo(const EffectCase& c, std::ostream* os) {
    *os << c.name;
}

class SharedEffects : public HeroItemsScene, public ::testing::WithParamInterface<EffectCase> {
protected:
    engine::ParticleSystem* Of(Effect e) const {
        switch (e) {
        case Effect::AxeHit: return gm->AxeHitEffect();
        case Effect::Coin: return gm->CoinCollectEffect();
        case Effect::AxePickUp: return gm->AxeCollectEffect();
        case Effect::Healing: return gm->HealingEffect();
        case Effect::Hammers: return gm->HammersEffect();
        }
        return nullptr;
    }
    /// Frames until some shared effect plays (at most `limit`); which one, or -1.
    int UntilOnePlays(int limit) {
        for (int i = 0; i < limit; ++i) {
            Frame();
            for (int e = 0; e < 5; ++e)
                if (Of(Effect(e))->IsPlaying()) return e;
        }
        return -1;
    }
    void UntilQuiet(Effect e) {
        for (int i = 0; i < 180 && Of(e)->IsPlaying(); ++i)
            Frame();
        ASSERT_FALSE(Of(e)->IsPlaying()) << "one burst ends";
    }
    /// Starts the case's event (walking on to the next pick-up, a throw, a boost).
    void Trigger(const EffectCase& c) {
        if (c.placed) Press("right");
        if (c.wall) {
            Seconds(1.2f); // one shot delay since the level's start or the last throw
            Attack();
        }
        if (c.boost) {
            engine::Object* button = w.FindByName("BoostHammers");
            ASSERT_NE(button, nullptr);
            button->GetComponent<ButtonInventory>()->OnButton();
        }
    }
};

TEST_P(SharedEffects, TheEventReplaysItsOwnCopyInPlaceAndMakesNoNewOne) {
    const auto& c = GetParam();
    if (c.placed) {
        Place(c.placed, {6, kGroundTop + 0.5f});
        Place(c.placed, {9, kGroundTop + 0.5f});
    }
    if (c.wall)
        for (int y = 2; y < 5; ++y)
            Wall(7, y);
    Load();
    for (int e = 0; e < 5; ++e) {
        ASSERT_NE(Of(Effect(e)), nullptr) << kEffectNames[size_t(e)] << ": the level made its copy";
        EXPECT_FALSE(Of(Effect(e))->IsPlaying()) << kEffectNames[size_t(e)] << " waits for its event";
    }
    engine::ParticleSystem* copy = Of(c.expected);
    EXPECT_EQ(copy->object().Parent() == &hero->object(), c.onHero);
    PlayerData* profile = DataManager::PlayerData();
    ASSERT_NE(profile, nullptr);
    profile->bag[static_cast<size_t>(BoostItems::Type::HammersPack)] = c.boost ? 2 : 0;
    if (c.hurt) hero->health()->TakeDamage(2);
    if (c.wall) SetAxes(2);
    const size_t systems = w.FindObjectsOfType<engine::ParticleSystem>(true).size();

    for (int n = 0; n < 2; ++n) {
        SCOPED_TRACE(n == 0 ? "first event" : "second event");
        Trigger(c);
        const int played = UntilOnePlays(240);
        ASSERT_EQ(played, int(c.expected))
            << (played < 0 ? "nothing" : kEffectNames[size_t(played)]) << " played";
        EXPECT_EQ(Of(c.expected), copy) << "the same copy is replayed";
        if (c.placed) Release("right");
        if (n == 0) {
            engine::Vec2 at = copy->object().Position2();
            if (c.onHero) at -= hero->object().Position2();
            EXPECT_NEAR(at.x, c.x, c.tolerance);
            EXPECT_NEAR(at.y, c.y, c.tolerance);
        }
        UntilQuiet(c.expected);
    }
    EXPECT_EQ(w.FindObjectsOfType<engine::ParticleSystem>(true).size(), systems)
        << "no effect is made per event";
}

INSTANTIATE_TEST_SUITE_P(
    Events, SharedEffects,
    ::testing::Values(
        EffectCase{"coin", "items/coin", false, false, false, Effect::Coin, false, 6, 2.5f, 0.15f},
        EffectCase{"axe_pick_up", "items/axe_pickup", false, false, false, Effect::AxePickUp, false, 6, 2.5f,
                   0.15f},
        EffectCase{"vial", "items/vial", false, false, true, Effect::Healing, true, 0, 0.8f, 0.05f},
        // The contact point on the wall's face, at the height the hero throws from.
        EffectCase{"axe_strikes_wall", nullptr, true, false, false, Effect::AxeHit, false, 7, 3, 0.15f},
        EffectCase{"axe_pack_boost", nullptr, false, true, false, Effect::Hammers, true, 0, 0.8f, 0.05f}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace game::testing
