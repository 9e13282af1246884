// A level's completion counts only what the level has: its maximum is the sum of the weights of the
// categories present (chests 10, enemies 60, coins 30), so everything taken is always 100 %.
#include <gtest/gtest.h>

#include <cmath>

#include "game/core/Configuration.hpp"
#include "game/ui/UIWindowLevelPlay.hpp"

namespace game {
namespace {

TEST(LevelCompletion, EverythingTakenIsTheWholeWhicheverCategoriesTheLevelHas) {
    struct Case {
        int chests, enemies, coins;          // the level's totals
        int gotChests, gotEnemies, gotCoins; // taken
        int percent;
    };
    for (const Case c : {Case{0, 0, 0, 0, 0, 0, 0},     Case{0, 10, 20, 0, 10, 20, 100}, Case{1, 10, 0, 1, 10, 0, 100},
                         Case{0, 10, 0, 0, 10, 0, 100}, Case{0, 0, 20, 0, 0, 20, 100},   Case{1, 0, 0, 1, 0, 0, 100},
                         Case{1, 10, 20, 1, 10, 20, 100}, Case{1, 10, 20, 0, 10, 20, 90},  Case{0, 10, 20, 0, 5, 0, 33},
                         Case{1, 10, 20, 2, 20, 40, 100}}) {
        Level total(1, 1), played(1, 1);
        total.chests = static_cast<std::uint8_t>(c.chests);
        total.enemies = static_cast<std::uint16_t>(c.enemies);
        total.coins = static_cast<std::uint16_t>(c.coins);
        played.chests = static_cast<std::uint8_t>(c.gotChests);
        played.enemies = static_cast<std::uint16_t>(c.gotEnemies);
        played.coins = static_cast<std::uint16_t>(c.gotCoins);
        float current = -1, maximum = -1;
        UIWindowLevelPlay::Completion(played, total, current, maximum);
        const int shown = maximum > 0 ? static_cast<int>(std::floor(current / maximum * 100 + 1e-4f)) : 0;
        EXPECT_EQ(shown, c.percent) << c.chests << "/" << c.enemies << "/" << c.coins << " taken " << c.gotChests
                                    << "/" << c.gotEnemies << "/" << c.gotCoins;
        EXPECT_LE(current, maximum);
    }
}

} // namespace
} // namespace game
