#pragma once
// Builds a batch of objects (a scene, or one template instance) so that every object exists before
// the first Awake runs: add the objects, then Finish() resolves the authored object references and
// activates them all at once (Awake and OnEnable in execution order; Start comes before the next
// update or physics step).
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Vector.hpp"

namespace engine {

class Object;
class World;

class SceneBuilder {
public:
    SceneBuilder(World& world, std::string file, int scene);
    /// Builds an object tree from its JSON form (see Templates). `overrides` maps field names
    /// ("speed" for the first component that has it, or "Type.speed") to values. `tiledId` records
    /// the object for references by Tiled object id.
    Object* Add(const nlohmann::json& def, Object* parent, const nlohmann::json* overrides = nullptr, int tiledId = -1);
    /// An empty object.
    Object* AddEmpty(std::string name, Object* parent);
    /// Resolves references and activates everything added. Throws LoadError for a reference that
    /// cannot be resolved (nothing is activated then, and the objects are destroyed).
    void Finish();
    std::unordered_map<int, Object*>& TiledIds() { return tiledIds_; }
    const std::vector<Object*>& Roots() const { return roots_; }
    /// Sets an object's own active flag without activating anything before Finish.
    static void SetActiveSelf(Object* o, bool active);
    /// Applies field overrides to an already built object (used for scene object properties).
    void ApplyOverrides(Object* o, const nlohmann::json& overrides, const std::string& place);

private:
    Object* Build(const nlohmann::json& def, Object* parent, const std::string& file, const std::string& place);
    void ApplyComponents(Object* o, const nlohmann::json& list, const std::string& file, const std::string& place,
                         size_t baseCount);

    World& world_;
    std::string file_;
    int scene_;
    std::vector<Object*> roots_;
    std::vector<std::function<void()>> deferred_;
    std::unordered_map<int, Object*> tiledIds_;
    Object* currentRoot_ = nullptr;
    int depth_ = 0;
};

} // namespace engine
