// The signs of the later worlds' maps, tapped in the program itself, headless, with a stored profile
// that has played up to a point: an unlocked sign's level window starts that level, a locked one
// leaves the map where it is, and the bonus world's first sign opens only once the reward of the
// first "levels" quest has been collected.
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "game/core/Configuration.hpp"
#include "game/core/PlayerData.hpp"
#include "tests/game/ProgramRun.hpp"

namespace game {
namespace {

namespace fs = std::filesystem;

struct SignCase {
    int world, level;
    std::pair<int, int> playedBefore; ///< every level before this one (world, level) is completed
    bool bonusReward;                 ///< the first "levels" quest's reward is collected
    std::string scene;                ///< the scene the run ends in
};

void PrintTo(const SignCase& c, std::ostream* os) {
    *os << "sign " << c.level << " of world " << c.world << " -> " << c.scene;
}

class LaterWorldSigns : public testing::ProgramRun, public ::testing::WithParamInterface<SignCase> {
protected:
    void StoreProfile(const SignCase& c) const {
        const Configuration config = Configuration::Load(fs::path(SB_SOURCE_DIR) / "assets" / "configuration.json");
        PlayerData p = PlayerData::FromJson(nlohmann::json::object(), &config);
        p.firstLaunch = false;
        for (auto& w : p.worlds)
            for (auto& l : w.levels)
                l.completed = std::pair<int, int>(w.id, l.level) < c.playedBefore;
        if (c.bonusReward) p.achievments.levels.rewarded.at(0) = 2;
        fs::create_directories(data / "cloud");
        std::ofstream(data / "cloud" / "profile") << p.Encode();
    }
};

TEST_P(LaterWorldSigns, ATapOnASignOpensItsLevelOnlyWhenItIsUnlocked) {
    const SignCase& c = GetParam();
    static const char* maps[] = {"", "1.GreenForest", "2.SandyDesert", "3.Winterland",
                                 "4.MayaRuins", "5.ElvenCastle", "6.BonusLevels"};
    AcceptPrivacy();
    StoreProfile(c);
    const nlohmann::json r = Run(300, "60 tap " + SignTap(maps[c.world], c.level) + "\n120 click ButtonPlay\n",
                                 std::string("--scene ") + maps[c.world]);
    ASSERT_TRUE(r.is_object()) << lastOutput;
    EXPECT_EQ(r["scene"], c.scene) << lastOutput;
}

INSTANTIATE_TEST_SUITE_P(Maps, LaterWorldSigns,
                         ::testing::Values(SignCase{4, 1, {4, 1}, false, "4-1"},          // after 3-10
                                           SignCase{4, 1, {3, 10}, false, "4.MayaRuins"}, // 3-10 not yet
                                           SignCase{4, 8, {4, 8}, false, "4-8"},
                                           SignCase{4, 8, {4, 7}, false, "4.MayaRuins"},
                                           SignCase{5, 1, {5, 1}, false, "5-1"},
                                           SignCase{5, 10, {5, 10}, false, "5-10"},
                                           SignCase{6, 1, {6, 1}, false, "6.BonusLevels"}, // no reward
                                           SignCase{6, 1, {1, 2}, true, "6-1"},            // reward only
                                           SignCase{6, 6, {6, 6}, true, "6-6"}));

} // namespace
} // namespace game
