/*
 * Turns a level number into two cached figures: the points summed over the earlier levels and the
 * requirement of the level itself. Both Setup overloads end in SetPointsByLevel.
 */
#include "game/core/ExpaSystem.hpp"

#include <algorithm>
#include <limits>

#include "game/core/Configuration.hpp"

namespace game {

void ExpaSystem::Setup(const Configuration& config, int level) {
    Setup(config.expaStages, config.startBasic, level);
}

void ExpaSystem::Setup(std::vector<Stage> newStages, int newStartBasic, int level) {
    stages = std::move(newStages);
    startBasic = newStartBasic;
    SetPointsByLevel(level);
}

int ExpaSystem::GetPointsOnLevel(int level) {
    int requirement = startBasic;
    if (level > 0 && !stages.empty()) {
        requirement = stages.back().addendum;
        // The last stage is already the fallback, so the search skips it: with stages until 5 and
        // 10, levels 7 and 50 both take the second.
        for (size_t i = 0; i + 1 < stages.size(); ++i) {
            if (stages[i].untilLevel >= level) {
                requirement = stages[i].addendum;
                break;
            }
        }
    }
    // A zero requirement would level the hero up on every frame.
    pointsToLevelUp = std::max(requirement, 1);
    return pointsToLevelUp;
}

void ExpaSystem::SetPointsByLevel(int level) {
    long long sum = 0;
    for (int l = 0; l < level; ++l) {
        sum += GetPointsOnLevel(l);
        if (sum >= std::numeric_limits<int>::max()) {
            sum = std::numeric_limits<int>::max();
            break;
        }
    }
    sumPrevPoints = static_cast<int>(sum);
    // The loop's calls overwrite the cached requirement, so the wanted level must be queried last.
    GetPointsOnLevel(level);
}

} // namespace game
