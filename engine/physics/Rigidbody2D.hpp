#pragma once
// A 2D physics body on an object: the colliders on the object and its children (down to the next
// Rigidbody2D) are its shapes. Angles are degrees, angular speeds degrees per second.
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Vector.hpp"

class b2Body;

namespace engine {

class Collider2D;
class PhysicsWorld;

enum class BodyType2D { Dynamic, Kinematic, Static };
/// Force: applied over the next step (mass x acceleration); Impulse: a change of momentum at once.
enum class ForceMode2D { Force, Impulse };

class Rigidbody2D : public Component {
public:
    // --- authored (read when the body is made; change them at run time through the setters)
    BodyType2D bodyType = BodyType2D::Dynamic;
    /// Mass in mass units; 0 takes it from the colliders' area and density.
    float mass = 0;
    float gravityScale = 1;
    /// Velocity damping per second (linear and angular).
    float linearDrag = 0;
    float angularDrag = 0.05f;
    bool freezeRotation = false;

    ~Rigidbody2D() override;

    BodyType2D BodyType() const { return bodyType; }
    /// Switches the type at once, keeping the colliders; a dynamic body gets its mass again.
    void SetBodyType(BodyType2D type);

    /// Position of the body's origin (the object's position). Setting it teleports the object and the
    /// body at once; contacts resolve in the next step.
    Vec2 Position() const;
    void SetPosition(Vec2 p);
    float Rotation() const;
    void SetRotation(float degrees);
    /// Moves the body to `p` over the next step (through its velocity, so it pushes what is in the way
    /// and ends exactly at `p`); the velocity is back to its old value after that step.
    void MovePosition(Vec2 p);
    void MoveRotation(float degrees);

    Vec2 Velocity() const;
    void SetVelocity(Vec2 v);
    float AngularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    void SetGravityScale(float s);
    void SetLinearDrag(float d);
    void SetAngularDrag(float d);
    void SetFreezeRotation(bool f);
    /// The current mass (from the colliders unless set); SetMass(0) returns to the colliders' mass.
    float Mass() const;
    void SetMass(float m);
    /// Centre of mass in the body's local frame, and in the world.
    Vec2 CenterOfMass() const;
    Vec2 WorldCenterOfMass() const;
    /// Overrides the centre of mass (local frame) of a dynamic body until ResetCenterOfMass.
    void SetCenterOfMass(Vec2 local);
    void ResetCenterOfMass();

    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
    /// Torque in box2d units (radian based); Impulse mode changes the angular momentum at once.
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    void Sleep();
    void WakeUp();
    bool IsAwake() const;
    bool IsSleeping() const { return !IsAwake(); }
    /// The box2d body while the component is live, else null.
    b2Body* Body() const { return body_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class Collider2D;
    /// Re-places the attached colliders' fixtures in the query grid after the body moved.
    void UpdateGrid();
    void ApplyMass();
    void Reattach();

    PhysicsWorld* physics_ = nullptr;
    b2Body* body_ = nullptr;
    std::vector<Collider2D*> colliders_; // attached, live
    std::vector<Collider2D*> scratch_;   // kept between calls so switching on and off allocates nothing
    Vec2 velocity_{};                    // kept while there is no body
    float angularVelocity_ = 0;
    bool centerSet_ = false;
    Vec2 center_{};
    bool moving_ = false, rotating_ = false;
    Vec2 moveTarget_{};
    float rotateTarget_ = 0;
    Vec2 savedVelocity_{};
    float savedAngular_ = 0;
    uint32_t syncedVersion_ = 0;
    size_t index_ = 0;
};

} // namespace engine

SB_ENUM_NAMES(engine::BodyType2D, "Dynamic", "Kinematic", "Static");
SB_ENUM_NAMES(engine::ForceMode2D, "Force", "Impulse");
