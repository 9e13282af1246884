// Feeds arbitrary bytes to the stored-profile decoder (Base64, then JSON, then the profile record),
// both as stored text and as an already decoded document. It must throw LoadError or succeed, and a
// profile it accepts must survive its own round trip.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/LoadError.hpp"
#include "game/core/Base64.hpp"
#include "game/core/PlayerData.hpp"

namespace {

void Check(std::string_view text, const game::Configuration* config) {
    try {
        const game::PlayerData p = game::PlayerData::Decode(text, config);
        if (!(game::PlayerData::Decode(p.Encode(), config) == p)) std::abort();
    } catch (const engine::LoadError&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const game::Configuration config = [] {
        game::Configuration c;
        c.worlds = {game::World(1, 3), game::World(2, 2)};
        c.playerHeroes = {game::Hero{.id = "rufo"}};
        c.mainAchievements.resize(2);
        c.levelsAchievements.resize(3);
        return c;
    }();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    Check(bytes, nullptr);
    // Most inputs are not Base64; encoding them reaches the JSON and record readers too.
    const std::string encoded = game::Base64::Encode(bytes);
    Check(encoded, nullptr);
    Check(encoded, &config);
    return 0;
}
