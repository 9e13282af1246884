#pragma once
// Quest progress: compares the profile's lifetime statistics with the configured stages of each
// quest list and marks every stage reached (announced on the message strip with the level-up sound,
// and unlocked on the game-services platform). The level controller and the world map each make one
// when their scene starts and call the matching check whenever a statistic changes. The progress
// lives in the profile (DataManager::PlayerData()->achievments), looked up at each call so that a
// profile replaced by a cloud load is the one that advances. Rewards are collected elsewhere (the
// world map), never here.
#include <functional>
#include <string>
#include <vector>

namespace game {

class Configuration;
struct Achievement;
struct AchievmentState;

class AchievementManager {
public:
    /// The quest lists, in the order of the configuration's lists and of the profile's states.
    enum class AchievmentType : int { Main = 0, Mobs = 1, Coins = 2, Time = 3, Bricks = 4, Level = 5 };

    /// Prints one finished line on the scene's message strip.
    using Messanger = std::function<void(const std::string& text)>;

    /// Unlocks the platform achievement at a position of the platform's list, without waiting for a
    /// result (the game-services stand-in). None: nothing is unlocked.
    static std::function<void(int position)> platformUnlock;

    static constexpr const char* gotAchievmentKey = "got_achievement";

    /// `config` may be null (then no check does anything); it must outlive the manager.
    AchievementManager(const Configuration* config, Messanger messanger);

    /// The checks of the statistic lists; `onGet` runs once for each stage reached by the call.
    void Mobs(const std::function<void()>& onGet = {});
    void Coins(const std::function<void()>& onGet = {});
    void Time(const std::function<void()>& onGet = {});
    void Bricks(const std::function<void()>& onGet = {});
    void Levels(const std::function<void()>& onGet = {});
    /// The last level of world `worldId` was completed: true if its main quest was reached now
    /// (false when it was reached before, or the world has no main quest).
    bool MainCompleted(int worldId);

    /// Some stage of some list is reached and its reward not collected.
    bool CompletedAndUncollected() const;
    /// Stage `index` of the hero-level list has its reward collected.
    bool IsAchievmentLevelTaken(int index) const;

    /// The position of stage `stage` of list `type` in the platform's list: the lists follow one
    /// another in their order, each as long as the configuration has it.
    static int PlatformPosition(const Configuration& config, int type, int stage);
    /// "Quest completed: <title>" in the current language.
    static std::string MakeMessage(const Achievement& stage);

private:
    /// Marks and announces every stage of list `type` whose threshold `param` has reached.
    void Check(AchievmentType type, long long param, const std::function<void()>& onGet);
    void Announce(AchievmentType type, int stage, const Achievement& record);

    const Configuration* configuration;
    Messanger messanger;
};

} // namespace game
