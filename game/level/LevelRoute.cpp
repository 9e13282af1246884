/*
 * Works out level numbers from scene names and the scene that follows a level, from the
 * configuration and the profile alone. The numbers found by parsing a name are the ones the
 * next-level lookup takes, and that lookup asks whether the bonus world is open before it leads
 * there.
 */
#include "game/level/LevelRoute.hpp"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "game/core/Configuration.hpp"
#include "game/core/PlayerData.hpp"

namespace game {

void LevelRoute::IdentifyLevel(const std::string& name, int& world, int& level) {
    // Both stay 0 unless both halves parse, so "3-x" never yields world 3 alone.
    world = level = 0;
    size_t dash = name.find('-');
    if (dash == std::string::npos || name.find('-', dash + 1) != std::string::npos) return;
    auto number = [](std::string_view s, int& out) {
        unsigned v = 0;
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        // The whole half must be digits: "2-5a", "2-" and numbers over 255 are refused.
        if (s.empty() || ec != std::errc() || end != s.data() + s.size() || v > 255) return false;
        out = static_cast<int>(v);
        return true;
    };
    int w = 0, l = 0;
    std::string_view all(name);
    // Names like "Boss-Test" are development levels, as are world 0 and level 0.
    if (!number(all.substr(0, dash), w) || !number(all.substr(dash + 1), l) || l == 0 || w == 0) return;
    world = w;
    level = l;
}

// Without a profile, or with nothing rewarded yet, the bonus world counts as closed.
bool LevelRoute::BonusWorldOpen(const PlayerData* profile) {
    if (!profile) return false;
    const auto& rewarded = profile->achievments.levels.rewarded;
    return !rewarded.empty() && rewarded.front() == 2;
}

std::string LevelRoute::NextLevelScene(const Configuration& config, const PlayerData* profile, int world, int level) {
    if (world <= 0) world = 1;
    const int worlds = static_cast<int>(config.worlds.size());
    if (worlds == 0) return config.worldMapSceneNames.empty() ? std::string() : config.worldMapSceneNames.back();
    // With the lower bound above, this keeps the index world - 1 inside the list.
    world = std::min(world, worlds);
    int next = level + 1;
    // With three worlds and ten levels in world 1, level 10 gives next = 11, so the result is
    // "2-1".
    if (next > config.worlds[static_cast<size_t>(world - 1)].levelsCount) {
        if (world == worlds) return config.worldMapSceneNames.empty() ? std::string() : config.worldMapSceneNames.back();
        ++world;
        next = 1;
        // The bonus world's first level opens with a quest reward, not with the world before it.
        if (world == worlds && !BonusWorldOpen(profile)) return config.WorldMapSceneName(world);
    }
    return std::to_string(world) + "-" + std::to_string(next);
}

} // namespace game
