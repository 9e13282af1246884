#pragma once
// What a solid contact tells each of its two sides (OnCollisionEnter2D / OnCollisionExit2D).
#include "engine/core/Vector.hpp"

namespace engine {

class Collider2D;
class Rigidbody2D;

struct Collision2D {
    Collider2D* collider = nullptr;      // the other side's collider
    Collider2D* otherCollider = nullptr; // the receiving side's own collider
    Rigidbody2D* rigidbody = nullptr;    // the other side's body component, null for a plain static collider
    Rigidbody2D* otherRigidbody = nullptr;
    Vec2 point;            // first contact point (world), taken when the contact began
    Vec2 normal;           // unit normal at that point, pointing from `collider` towards `otherCollider`
    Vec2 relativeVelocity; // the receiving side's velocity minus the other side's, at the first contact
};

} // namespace engine
