#pragma once
// What the in-level screen asks of the level: each call goes to its handler when one is set (tests,
// other screens), else to the running level controller (GameMaster::Instance), else does nothing
// beyond what is noted.
#include <functional>

namespace game {

struct LevelControl {
    std::function<void(bool paused)> paused;
    std::function<void()> restart, rebornAtCheckpoint, rebornAtTheNearestPoint, loadNextLevel, heroLevelUp;
    std::function<bool()> checkpointExists, isItNormalLevel, heroAlive, heroHealthy, putCheckpoint;
    std::function<void(bool levelCompleted)> returnToMap;
    std::function<void(float amount)> healPlayer;
    std::function<void(int count)> collectProjectiles;

    /// The handlers in use in the running world (a new world starts with none; Clear drops them).
    static LevelControl& Current();
    static void Clear() { Current() = LevelControl{}; }

    /// Time, sound and input stopped or back (without a controller: the time scale only).
    static void Paused(bool paused);
    static void Restart();
    static bool CheckpointExists();
    static void RebornAtCheckpoint();
    static void RebornAtTheNearestPoint();
    static void ReturnToMap(bool levelCompleted);
    static void LoadNextLevel();
    /// Development levels (number 0) are not normal; without a controller a level is.
    static bool IsItNormalLevel();
    /// False when there is no controller to raise the level (the caller then raises the profile).
    static bool HeroLevelUp();
    static bool HeroAlive();
    static bool HeroHealthy();
    static void HealPlayer(float amount);
    static void CollectProjectiles(int count);
    /// False: not on solid ground (or no level), nothing is used.
    static bool PutCheckpoint();
};

} // namespace game
