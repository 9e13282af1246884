#pragma once
// The one-scene relay ("SceneTransit") every change of scene made by a map, a level or a cinematic
// passes through: the caller names the target, the relay scene opens at once (a loading screen with
// the version) and then loads the target in the background.
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"

namespace engine {
class Text;
}

namespace game {

class SceneTransit : public engine::Component {
public:
    static constexpr const char* kSceneName = "SceneTransit";
    static constexpr const char* kBootScene = "Boot";

    engine::Handle<engine::Text> version;

    /// Stores `levelName` as the relay target and replaces the current scene with the relay scene
    /// (at the end of this frame).
    static void LoadScene(const std::string& levelName);
    /// The target of the next relay in the running world; empty until its first LoadScene (and
    /// without a world).
    static const std::string& SceneName();
    /// Sets the target without loading (for tests; nothing without a world).
    static void SetSceneName(std::string name);

    /// Shows the version, then loads the target ("Boot" when there is none) in the background.
    void Start() override;
};

} // namespace game
