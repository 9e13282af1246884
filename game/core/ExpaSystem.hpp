#pragma once
// Experience levels: turns the configured stages into the points at which the current hero level
// began and the points it requires. Experience level n is hero level n + 1.
#include <cstdint>
#include <vector>

namespace game {

class Configuration;

class ExpaSystem {
public:
    /// One band of experience levels that share a requirement.
    struct Stage {
        std::uint16_t untilLevel = 0; ///< last experience level the stage covers
        std::uint16_t addendum = 0;   ///< points needed for each level-up within the stage
    };

    /// Takes the stages and the level-1 requirement of `config`, then SetPointsByLevel(level).
    void Setup(const Configuration& config, int level);
    /// Same with the values given directly.
    void Setup(std::vector<Stage> stages, int startBasic, int level);

    /// GainedPointsUntil = the requirements of levels 0 .. level-1 summed (0 for level <= 0),
    /// PointsToLevelUp = the requirement of `level`.
    void SetPointsByLevel(int level);

    /// Requirement of experience level `level` (also kept as PointsToLevelUp): startBasic for level
    /// <= 0, else the addendum of the first stage but the last with untilLevel >= level, else that of
    /// the last stage. No stages fall back to startBasic; a requirement below 1 counts as 1.
    int GetPointsOnLevel(int level);

    int GainedPointsUntil() const { return sumPrevPoints; }
    int PointsToLevelUp() const { return pointsToLevelUp; }
    /// `expaPoints` (the points earned within the current level) reach the requirement.
    bool IsLevelUp(int expaPoints) const { return expaPoints >= pointsToLevelUp; }

private:
    int startBasic = 100;
    int sumPrevPoints = 0;
    int pointsToLevelUp = 100;
    std::vector<Stage> stages;
};

} // namespace game
