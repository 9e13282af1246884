#include "game/hero/FeetOnGround.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "game/physics/CharacterController2D.hpp"

namespace game {

SB_COMPONENT(FeetOnGround) {
    t.Field("maxDrop", &FeetOnGround::maxDrop);
    t.Field("sharpness", &FeetOnGround::sharpness);
}

void FeetOnGround::Start() {
    if (engine::Object* parent = object().Parent())
        controller_ = parent->GetComponent<CharacterController2D>();
    baseY_ = object().LocalPosition().y;
}

void FeetOnGround::LateUpdate() {
    float target = 0;
    const engine::BoxCollider2D* box = controller_ ? controller_->BoxCollider() : nullptr;
    if (box && controller_->isBelow()) {
        const engine::Rect b = box->bounds();
        const engine::Vec2 feet{b.x + b.w / 2, b.y};
        // From a little inside the box, so ground level with the feet is found at that small distance.
        const float inset = 0.1f;
        const engine::RaycastHit2D hit = engine::Physics2D::Raycast(
            {feet.x, feet.y + inset}, {0, -1}, maxDrop + inset, controller_->collisionMask);
        if (hit) target = std::clamp(hit.distance - inset - controller_->shellRadius, 0.0f, maxDrop);
    }
    // Eased, so stepping onto or off a slope does not snap the picture.
    const float k = 1 - std::exp(-sharpness * engine::Time::Delta());
    drop_ += (target - drop_) * k;
    if (std::fabs(drop_ - target) < 1e-4f) drop_ = target;
    engine::Vec3 p = object().LocalPosition();
    p.y = baseY_ - drop_;
    object().SetLocalPosition(p);
}

} // namespace game
