#pragma once
// Stand-in for a world map until the world-map screen exists: shows the world's title and the map
// picture, records the world as the profile's current one, and keeps the profile's save duties of a
// map scene (saved when the scene closes, when the application quits or goes to the background).
#include "engine/core/Assets.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "game/core/Configuration.hpp"

namespace engine {
class Image;
class Sprite;
} // namespace engine

namespace game {

class LocalizedText;

class PlaceholderMap : public engine::Component {
public:
    engine::AssetRef<Configuration> configuration{"configuration.json"};
    /// 1-based world of this map.
    int worldId = 1;
    /// The world's map picture, shown by `background`.
    engine::AssetRef<engine::Sprite> picture;
    engine::Handle<engine::Image> background;
    /// Gets the world's title key from the configuration.
    engine::Handle<LocalizedText> title;

    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;
};

} // namespace game
