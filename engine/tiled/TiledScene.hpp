#pragma once
// Scenes as Tiled maps: assets/scenes/NAME.tmj (NAME may have folders: "dev/flat").
//
// - Map properties become a SceneProperties component on an object named "Scene".
// - Each tile layer becomes an object named after the layer with a Tilemap, a TilemapRenderer
//   (sorting layer from the layer property "sortingLayer", default "Tiles"; order from
//   "sortingOrder") and, when the layer has the string property "physicsLayer" (a layer name of
//   assets/project.json), colliders from the tiles' collision shapes on that layer; one-way tiles
//   go on the layer named by "oneWayLayer" (default "OneWay"). "tag" sets the object's tag.
// - Each object of an object layer becomes an object made from the template named by its type
//   ("enemies/walker" → templates/enemies/walker.json), placed at its anchor (see TiledObject),
//   named after the object (when it has a name), with its custom properties as field values
//   ("speed" sets the first component field of that name, "Walker.speed" that component's).
//   Properties "tag", "layer" and "active" set the object's own. An object without a type is an
//   empty object (a marker other objects can refer to).
// Every problem is a LoadError naming the file and the layer, object or tile.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Component.hpp"

namespace engine {

class World;

/// The map properties of the loaded scene (camera bounds, music...).
class SceneProperties : public Component {
public:
    nlohmann::json values = nlohmann::json::object();
    static SceneProperties* Current();
    bool Has(std::string_view name) const { return values.contains(std::string(name)); }
    float GetFloat(std::string_view name, float fallback = 0) const;
    int GetInt(std::string_view name, int fallback = 0) const;
    bool GetBool(std::string_view name, bool fallback = false) const;
    std::string GetString(std::string_view name, std::string_view fallback = {}) const;
    void OnEnable() override;
    void OnDisable() override;
};

/// Adds the Tiled scene source to the world: scenes are looked for in assets/scenes and then in
/// each of `extraDirs` (tests add their fixture folders).
void RegisterTiledScenes(World& world, std::vector<std::filesystem::path> extraDirs = {});

/// The map file of a scene name, or an empty path.
std::filesystem::path FindSceneFile(std::string_view name, const std::vector<std::filesystem::path>& extraDirs = {});

/// Builds a map into the world as the active scene's objects (used by the scene source).
void BuildTiledScene(World& world, const std::filesystem::path& file);

} // namespace engine
