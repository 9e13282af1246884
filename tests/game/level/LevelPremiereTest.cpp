// Completing a world's last level plays that world's premiere once: "Next" (or the map) opens the
// cinematic instead, and the same completion later goes on to the map.
#include <gtest/gtest.h>

#include "tests/game/level/LevelScene.hpp"

namespace game {
namespace {

class LevelPremiereTest : public testing::LevelScene {};

TEST_F(LevelPremiereTest, CompletingTheLastLevelOfAWorldPlaysItsPremiereOnce) {
    struct Case {
        const char* level;
        bool next; // "Next", else back to the map
        const char* first;
        const char* again;
    } cases[] = {{"1-10", true, "Cinematic2", "2.SandyDesert"}, {"2-10", false, "Cinematic3", "2.SandyDesert"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        for (const char* expected : {c.first, c.again}) {
            Load(c.level);
            Frames(3);
            gm->LevelComplete();
            if (c.next) gm->LoadNextLevel();
            else gm->ReturnToMap(true);
            EXPECT_EQ(gm->LeavingFor(), expected);
        }
    }
    EXPECT_EQ(DataManager::PlayerData()->cinematic, 3) << "the highest premiere shown";
}

} // namespace
} // namespace game
