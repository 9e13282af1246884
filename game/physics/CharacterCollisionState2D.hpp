#pragma once
// Contact flags of a CharacterController2D's last Move, with the last hits above and beside it.
#include "engine/physics/Physics2D.hpp"

namespace game {

struct CharacterCollisionState2D {
    bool right = false;                ///< blocked by a wall while moving right
    bool left = false;                 ///< blocked by a wall while moving left
    bool above = false;                ///< blocked above while moving up
    bool below = false;                ///< standing on something (or climbing a slope)
    bool wasGroundedLastFrame = false; ///< `below` before the current Move
    bool movingDownSlope = false;      ///< the current Move followed a descending slope
    float slopeAngle = 0;              ///< degrees; angle of the descending slope, 0 otherwise
    /// Valid only while `above` is set; never cleared.
    engine::RaycastHit2D lastHitAbove;
    /// Valid only while `left` or `right` is set; never cleared.
    engine::RaycastHit2D lastHitHorizontal;

    /// Clears the side, ground and slope flags; keeps wasGroundedLastFrame and both last hits.
    void Reset() {
        right = left = above = below = movingDownSlope = false;
        slopeAngle = 0;
    }
    bool HasCollision() const { return below || right || left || above; }
};

} // namespace game
