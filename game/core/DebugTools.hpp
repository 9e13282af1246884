#pragma once
// A debug overlay of the frame rate and the screen size. The first one lives across scene changes;
// any later one removes itself.
#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"

namespace engine {
class Text;
}

namespace game {

class DebugTools : public engine::Component {
public:
    /// Real seconds between frame-rate refreshes.
    float fpsDisplayDelay = 0.5f;
    engine::Handle<engine::Text> textFPS;
    engine::Handle<engine::Text> textResolution;
    float timeElapsed = 0;

    /// The overlay alive now, if any.
    static DebugTools* Instance();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
};

} // namespace game
