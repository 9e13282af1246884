/*
 * Shows a simple world map with a picture and a title, records its world as the current one and
 * saves the profile on pause and on destruction. Awake initializes the player data that Start then
 * writes to.
 */
#include "game/map/PlaceholderMap.hpp"

#include <algorithm>

#include "engine/core/Registry.hpp"
#include "engine/ui/Image.hpp"
#include "game/core/Boot.hpp"
#include "game/core/DataManager.hpp"
#include "game/core/LocalizedText.hpp"

namespace game {

void PlaceholderMap::Awake() {
    // Every map scene refreshes the experience system (and makes a profile when started alone).
    if (auto config = Boot::LoadConfiguration(configuration.path)) DataManager::Initialize(*config);
}

void PlaceholderMap::Start() {
    if (auto* b = background.Get(); b && !picture.empty()) b->SetSprite(picture);
    auto config = Boot::LoadConfiguration(configuration.path);
    if (!config || config->worlds.empty()) return;
    // The id is clamped and turned into an index, and the profile gets the clamped id back: 9 with
    // six worlds gives index 5 and world 6. An empty list must return earlier, as there would be
    // no valid range.
    const int index = std::clamp(worldId, 1, static_cast<int>(config->worlds.size())) - 1;
    if (auto* profile = DataManager::PlayerData())
        profile->currentWorldId = static_cast<std::uint8_t>(index + 1);
    if (auto* t = title.Get()) t->SetText(config->worlds[static_cast<size_t>(index)].keyName);
}

void PlaceholderMap::OnApplicationPause(bool paused) {
    if (paused) DataManager::SavePlayerProfile();
}

void PlaceholderMap::OnDestroy() {
    DataManager::SavePlayerProfile();
}

SB_COMPONENT(PlaceholderMap) {
    t.Field("configuration", &PlaceholderMap::configuration);
    t.Field("worldId", &PlaceholderMap::worldId);
    t.Field("picture", &PlaceholderMap::picture);
    t.Field("background", &PlaceholderMap::background);
    t.Field("title", &PlaceholderMap::title);
}

} // namespace game
