#pragma once
// Template (prefab) files: JSON object trees under assets/, parsed once and cached by path.
//
//   { "version": 1, "name": "Coin", "tag": "Untagged", "layer": "Items", "active": true,
//     "position": [0, 0, 0], "rotation": 0, "scale": [1, 1],
//     "components": [ { "type": "SpriteRenderer", "sprite": "sprites/items/coin_0.svg" }, ... ],
//     "children": [ { ...object... }, { "template": "templates/fx/glow.json", "name": "Glow" } ] }
//
// An object with "template" starts as that template and then takes its own name, transform,
// component field values (merged into a component of the same type, or added) and children.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

class Templates {
public:
    /// The parsed template at assets/PATH; throws LoadError when it is missing or malformed.
    static const nlohmann::json& Get(const std::string& path);
    static bool Exists(const std::string& path);
    static void Clear();
};

} // namespace engine
