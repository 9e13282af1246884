/*
 * Prices and buys skill steps directly on the profile's invested-point counters. An id is resolved
 * twice, to a counter in the profile and to a Skill record in the configuration, and a purchase
 * needs both. Up relies on CostToUp, which relies on AtMaximum, so the price and the purchase
 * follow the same limit.
 */
#include "game/quests/SkillUpgrades.hpp"

#include <limits>

#include "game/core/Configuration.hpp"
#include "game/core/PlayerData.hpp"

namespace game {

std::uint16_t* SkillUpgrades::InvestedPoints(PlayerData& p, std::string_view id) {
    if (id == "health_points") return &p.spHealthPoints;
    if (id == "initial_projectiles") return &p.spProjectiles;
    if (id == "attack_speed") return &p.spAttackSpeed;
    if (id == "jump_force") return &p.spJumpForce;
    if (id == "move_speed") return &p.spMoveSpeed;
    return nullptr;
}

std::uint16_t SkillUpgrades::InvestedPoints(const PlayerData& p, std::string_view id) {
    // The cast only lets the lookup above be reused; the counter is read, not written.
    const std::uint16_t* points = InvestedPoints(const_cast<PlayerData&>(p), id);
    return points ? *points : 0;
}

namespace {
const Skill* FindSkill(const Configuration& config, std::string_view id) {
    for (const Skill& s : config.skills)
        if (s.id == id) return &s;
    return nullptr;
}
} // namespace

bool SkillUpgrades::AtMaximum(const PlayerData& profile, const Configuration& config, std::string_view id) {
    const Skill* skill = FindSkill(config, id);
    // A skill missing from the configuration counts as full, which makes its cost 0 and keeps it
    // from being bought.
    if (!skill) return true;
    return skill->GetCurrentValue(InvestedPoints(profile, id)) >= skill->maxValue;
}

int SkillUpgrades::CostToUp(const PlayerData& profile, const Configuration& config, std::string_view id) {
    if (!InvestedPoints(const_cast<PlayerData&>(profile), id) || AtMaximum(profile, config, id)) return 0;
    return Skill::GetCostToUpgrade(InvestedPoints(profile, id));
}

bool SkillUpgrades::IsPossibleToUp(const PlayerData& profile, const Configuration& config, std::string_view id) {
    const int cost = CostToUp(profile, config, id);
    return cost > 0 && profile.skillPoints() >= cost;
}

SkillUpgrades::Result SkillUpgrades::Up(PlayerData& profile, const Configuration& config, std::string_view id) {
    std::uint16_t* points = InvestedPoints(profile, id);
    // Tested before the cost, because CostToUp answers 0 for an unknown skill as well as for a
    // full one.
    if (!points || !FindSkill(config, id)) return Result::UnknownSkill;
    const int cost = CostToUp(profile, config, id);
    if (cost == 0) return Result::MaxReached;
    // The second test keeps the 16-bit counter from wrapping: at a cost of 3, anything above 65532
    // is refused.
    if (profile.skillPoints() < cost || *points > std::numeric_limits<std::uint16_t>::max() - cost)
        return Result::LacksPoints;
    *points = static_cast<std::uint16_t>(*points + cost);
    return Result::Upgraded;
}

std::string_view SkillUpgrades::RefusalKey(Result result) {
    switch (result) {
        case Result::LacksPoints: return "sp_lacks";
        case Result::MaxReached: return "max_skill_reached";
        default: return {};
    }
}

} // namespace game
