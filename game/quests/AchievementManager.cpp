/*
 * Turns profile statistics into quest progress. The statistic checks each read one number and hand
 * it to Check, which compares it with the stages of one list, flips newly reached entries in the
 * profile from 0 to 1 and reports them through Announce; MainCompleted marks a single world's
 * stage without a statistic. Those entries carry the progress between calls: 0 is unreached, 1 is
 * reached with its reward waiting, 2 is collected, a value this code reads but does not write.
 */
#include "game/quests/AchievementManager.hpp"

#include <algorithm>
#include <utility>

#include "game/core/Configuration.hpp"
#include "game/core/DataManager.hpp"
#include "game/core/Localizator.hpp"
#include "game/core/PlayerData.hpp"
#include "game/sound/SoundPlayer.hpp"
#include "game/sound/Sounds.hpp"

namespace game {

std::function<void(int position)> AchievementManager::platformUnlock;

AchievementManager::AchievementManager(const Configuration* config, Messanger mess)
    : configuration(config), messanger(std::move(mess)) {}

// Sums the lengths of the lists before this one and adds the stage index: with lists of 4, 6 and 5
// stages, stage 2 of list 2 sits at 4 + 6 + 2 = 12.
int AchievementManager::PlatformPosition(const Configuration& config, int type, int stage) {
    int position = 0;
    for (int i = 0; i < std::clamp(type, 0, Configuration::kQuestLists); ++i)
        position += static_cast<int>(config.AchievementList(i).size());
    return position + stage;
}

std::string AchievementManager::MakeMessage(const Achievement& stage) {
    const Localizator* loc = DataManager::Localizator();
    // Without a localizator the raw keys are joined instead, so the message still names the stage.
    if (!loc) return std::string(gotAchievmentKey) + ": " + stage.keyName;
    return loc->GetString(gotAchievmentKey) + ": " + loc->GetString(stage.keyName);
}

// The configuration is dereferenced here, so callers must have tested it first, as Check and
// MainCompleted do. The three outputs are independent: a missing one does not hold back the
// others.
void AchievementManager::Announce(AchievmentType type, int stage, const Achievement& record) {
    if (messanger) messanger(MakeMessage(record));
    if (Sounds::instance) SoundPlayer::PlaySound(Sounds::instance->levelUp);
    if (platformUnlock) platformUnlock(PlatformPosition(*configuration, static_cast<int>(type), stage));
}

void AchievementManager::Check(AchievmentType type, long long param, const std::function<void()>& onGet) {
    PlayerData* profile = DataManager::PlayerData();
    if (!configuration || !profile) return;
    const std::vector<Achievement>& stages = configuration->AchievementList(static_cast<int>(type));
    AchievmentState& state = profile->achievments.ByIndex(static_cast<int>(type));
    // A profile stored under a configuration with fewer stages has fewer entries: only stages that
    // both know are tested.
    const int count = static_cast<int>(std::min(stages.size(), state.rewarded.size()));
    // With no common stage, next below would become -1 and be stored as the level.
    if (count == 0) return;
    // Every stage the statistic has passed is reached now, not one per change: a jump over two
    // thresholds (a long flush of play time, a reward of coins) announces both at once.
    for (int i = 0; i < count; ++i) {
        auto& rewarded = state.rewarded[static_cast<size_t>(i)];
        // The threshold is inclusive: 100 reaches a stage set at 100. Skipping every nonzero entry
        // also keeps a collected 2 from falling back to 1.
        if (rewarded != 0 || param < stages[static_cast<size_t>(i)].quantifiableConditional) continue;
        // Marked before the callbacks run, so a check made from inside one does not announce this
        // stage again.
        rewarded = 1;
        Announce(type, i, stages[static_cast<size_t>(i)]);
        if (onGet) onGet();
    }
    // The stage being worked on: the first not yet reached, or the last once all are.
    int next = count - 1;
    // Entries of 2, 1, 0, 0 give level 2; four nonzero entries leave it at 3.
    for (int i = 0; i < count; ++i)
        if (state.rewarded[static_cast<size_t>(i)] == 0) {
            next = i;
            break;
        }
    state.level = next;
}

// The profile is looked up here for the statistic and again in Check for the progress; with no
// profile the call does nothing.
void AchievementManager::Mobs(const std::function<void()>& onGet) {
    if (const PlayerData* p = DataManager::PlayerData()) Check(AchievmentType::Mobs, p->killedEnemies, onGet);
}

void AchievementManager::Coins(const std::function<void()>& onGet) {
    if (const PlayerData* p = DataManager::PlayerData()) Check(AchievmentType::Coins, p->collectedCoins, onGet);
}

void AchievementManager::Time(const std::function<void()>& onGet) {
    if (const PlayerData* p = DataManager::PlayerData()) Check(AchievmentType::Time, p->timeInGame, onGet);
}

void AchievementManager::Bricks(const std::function<void()>& onGet) {
    if (const PlayerData* p = DataManager::PlayerData()) Check(AchievmentType::Bricks, p->brokenBricks, onGet);
}

void AchievementManager::Levels(const std::function<void()>& onGet) {
    if (const PlayerData* p = DataManager::PlayerData()) Check(AchievmentType::Level, p->level, onGet);
}

bool AchievementManager::MainCompleted(int worldId) {
    PlayerData* profile = DataManager::PlayerData();
    if (!configuration || !profile) return false;
    // Worlds count from 1 and stages from 0, so world 0 gives -1 and is refused below.
    const int stage = worldId - 1;
    auto& rewarded = profile->achievments.main.rewarded;
    if (stage < 0 || stage >= static_cast<int>(configuration->mainAchievements.size()) ||
        stage >= static_cast<int>(rewarded.size()) || rewarded[static_cast<size_t>(stage)] != 0)
        return false;
    rewarded[static_cast<size_t>(stage)] = 1;
    Announce(AchievmentType::Main, stage, configuration->mainAchievements[static_cast<size_t>(stage)]);
    return true;
}

bool AchievementManager::CompletedAndUncollected() const {
    const PlayerData* profile = DataManager::PlayerData();
    if (!profile) return false;
    for (int i = 0; i < Configuration::kQuestLists; ++i)
        for (std::uint8_t r : profile->achievments.ByIndex(i).rewarded)
            if (r == 1) return true;
    return false;
}

bool AchievementManager::IsAchievmentLevelTaken(int index) const {
    const PlayerData* profile = DataManager::PlayerData();
    if (!profile || index < 0) return false;
    const auto& rewarded = profile->achievments.levels.rewarded;
    // Only 2 counts as taken; a stage that is reached but uncollected, or past the end of the
    // list, gives false.
    return index < static_cast<int>(rewarded.size()) && rewarded[static_cast<size_t>(index)] == 2;
}

} // namespace game
