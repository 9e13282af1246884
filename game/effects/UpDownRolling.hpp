#pragma once
// A gentle up-and-down bob of a hovering item. It advances on each update of the item's animator
// state that carries an AnimatorStateUpdator (or each frame when the object has none); successive
// items start in opposite directions. Nothing else may move a bobbing object.
#include "engine/core/Component.hpp"
#include "engine/core/Vector.hpp"

namespace game {

class UpDownRolling : public engine::Component {
public:
    /// Half the height of the bob, world units.
    float amplitude = 0.04f;
    /// Half-swings per second.
    float dt = 1.2f;
    float originY = 0, t = 0, a = 0, b = 0;
    bool playing = true;
    engine::Vec3 position;
    /// Starting direction of the next item to start in the scene; alternates.
    struct NextSign {
        int sign = 1;
    };

    /// Freezes the bob where it is.
    void Stop() { playing = false; }
    void UpdateUpDown() {
        if (playing) UpDown();
    }
    void UpDown();
    /// Restarts the swing from originY + |amplitude| towards originY - |amplitude|.
    void Reverse();

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    bool driven_ = false;
};

} // namespace game
