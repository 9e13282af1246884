#pragma once
// Spending skill points: which of the profile's invested-point fields a skill id names, what the
// next step of a skill costs, and buying it. The values reach the hero when the next level creates
// it (PlayerData::moveSpeed and the others add the hero's own bonus). A skill is at its maximum when
// the value its invested points buy, without the hero's bonus, reaches the skill's maxValue: a bonus
// never makes a skill dearer to raise or stops it short of what the points can buy.
#include <cstdint>
#include <string_view>

namespace game {

class Configuration;
class PlayerData;

class SkillUpgrades {
public:
    enum class Result { Upgraded, LacksPoints, MaxReached, UnknownSkill };

    SkillUpgrades() = delete;

    /// The profile's invested points of skill `id`; null for an id outside the five.
    static std::uint16_t* InvestedPoints(PlayerData& profile, std::string_view id);
    static std::uint16_t InvestedPoints(const PlayerData& profile, std::string_view id);
    /// The skill's value for the invested points alone (no hero bonus) has reached its maxValue.
    static bool AtMaximum(const PlayerData& profile, const Configuration& config, std::string_view id);
    /// Points the next step costs (Skill::GetCostToUpgrade of the invested points); 0 at the maximum
    /// or for an unknown id.
    static int CostToUp(const PlayerData& profile, const Configuration& config, std::string_view id);
    /// A step can be bought now: below the maximum and enough free points.
    static bool IsPossibleToUp(const PlayerData& profile, const Configuration& config, std::string_view id);
    /// Buys one step when possible (the free points fall by its cost); else changes nothing and says why.
    static Result Up(PlayerData& profile, const Configuration& config, std::string_view id);
    /// The localisation key that explains a refusal ("sp_lacks", "max_skill_reached"); empty otherwise.
    static std::string_view RefusalKey(Result result);
};

} // namespace game
