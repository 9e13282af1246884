#pragma once
// Project-wide settings from assets/project.json: tags, the 32 physics layers and which of them
// meet, sorting layers, the fixed step and the UI's reference resolution.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vector.hpp"

namespace engine {

class Project {
public:
    /// Loads the settings; throws LoadError naming the file and the place on bad content.
    static void Load(const std::filesystem::path& file);
    /// Loads assets/project.json once if nothing was loaded yet.
    static void EnsureLoaded();

    /// Layer index by name, or -1.
    static int LayerIndex(std::string_view name);
    static const std::string& LayerName(int layer);
    /// Bit n set: layer n meets `layer` (collisions and triggers).
    static uint32_t CollisionMask(int layer) { return State().matrix[static_cast<size_t>(layer & 31)]; }
    static bool LayersMeet(int a, int b) { return (CollisionMask(a) >> (b & 31)) & 1u; }
    static void SetLayersMeet(int a, int b, bool meet);

    /// Sorting layer index by name (draw order, lowest first); 0 for an unknown name.
    static int SortingLayerIndex(std::string_view name);
    static const std::vector<std::string>& SortingLayers() { return State().sortingLayers; }
    static const std::vector<std::string>& Tags() { return State().tags; }
    static float FixedStep() { return State().fixedStep; }
    static Vec2 ReferenceResolution() { return State().referenceResolution; }
    /// Bool tile properties whose cells get colliders of their own (not merged into runs), so that
    /// taking one such cell away changes only its collider ("separateTileProperties").
    static const std::vector<std::string>& SeparateTileProperties() { return State().separateTiles; }

private:
    struct Data {
        bool loaded = false;
        std::array<std::string, 32> layers;
        std::array<uint32_t, 32> matrix{};
        std::vector<std::string> sortingLayers{"Default"};
        std::vector<std::string> tags;
        float fixedStep = 0.02f;
        Vec2 referenceResolution{1280, 720};
        std::vector<std::string> separateTiles;
    };
    static Data& State();
};

} // namespace engine
