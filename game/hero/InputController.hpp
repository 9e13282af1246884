#pragma once
// Samples the touch controls once per frame (before the hero reads them) into four plain values;
// each press or release shows in exactly one frame.
#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/SceneInstance.hpp"

namespace game {

class TouchInput;

class InputController : public engine::Component {
public:
    static inline engine::SceneInstance<InputController> instance;

    float horizontal = 0;  ///< the smoothed axis of this frame, -1..1
    bool jumpDown = false; ///< the jump button went down in this frame
    bool jumpUp = false;   ///< the jump button went up in this frame
    bool fire = false;     ///< the attack button went down in this frame

    /// Rests every value and stops sampling for the rest of the level (the hero stops).
    void Sleep();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Handle<TouchInput> touchInput;
};

} // namespace game
