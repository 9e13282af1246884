/*
 * Keeps a box2d body in line with the component's fields and the object's pose. OnEnable creates
 * the body, gathers the colliders and then applies the mass; OnDisable saves the velocities,
 * destroys the body and lets the colliders attach elsewhere. Most setters store their value and
 * pass it on if there is a body, so they also work while the component is off. Whether the body's
 * or the object's pose is current is decided by syncedVersion_, the transform version at which the
 * two last agreed.
 */
#include "engine/physics/Rigidbody2D.hpp"

#include <algorithm>

#include "engine/core/World.hpp"
#include "engine/physics/Box2DConvert.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"

namespace engine {

SB_COMPONENT(Rigidbody2D) {
    t.Field("bodyType", &Rigidbody2D::bodyType);
    t.Field("mass", &Rigidbody2D::mass);
    t.Field("gravityScale", &Rigidbody2D::gravityScale);
    t.Field("linearDrag", &Rigidbody2D::linearDrag);
    t.Field("angularDrag", &Rigidbody2D::angularDrag);
    t.Field("freezeRotation", &Rigidbody2D::freezeRotation);
}

namespace {
b2BodyType ToB2Type(BodyType2D t) {
    switch (t) {
    case BodyType2D::Static:
        return b2_staticBody;
    case BodyType2D::Kinematic:
        return b2_kinematicBody;
    // Takes Dynamic and any value outside the enum.
    default:
        return b2_dynamicBody;
    }
}
} // namespace

// Does its work only if the body is still there; after OnDisable body_ is null. Unlike OnDisable,
// it does not attach the colliders anew.
Rigidbody2D::~Rigidbody2D() {
    if (body_ && physics_) {
        // Loops over a copy, so that Detach is free to change colliders_. It has to run before
        // DestroyBody, which frees the body's fixtures too.
        for (Collider2D* c : std::vector<Collider2D*>(colliders_))
            c->Detach();
        physics_->Remove(this);
        physics_->Box2D().DestroyBody(body_);
        body_ = nullptr;
    }
}

void Rigidbody2D::OnEnable() {
    // Bodies move in physics steps: draw them smoothly between the steps.
    if (bodyType != BodyType2D::Static) object().SetInterpolated(true);
    if (body_) return;
    physics_ = &PhysicsWorld::Of(world());
    b2BodyDef def;
    def.type = ToB2Type(bodyType);
    def.position = engine::ToB2(object().Position2());
    def.angle = object().Rotation() * kDegToRad;
    // Velocities set or saved while there was no body take effect here.
    def.linearVelocity = engine::ToB2(velocity_);
    def.angularVelocity = angularVelocity_ * kDegToRad;
    def.linearDamping = linearDrag;
    def.angularDamping = angularDrag;
    def.gravityScale = gravityScale;
    def.fixedRotation = freezeRotation;
    // Leads from the box2d body back to this component, which therefore must stay at its address
    // while the body exists.
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    body_ = physics_->Box2D().CreateBody(&def);
    syncedVersion_ = object().TransformVersion();
    physics_->Add(this);
    // Has to precede ApplyMass, which starts from the mass data of the attached fixtures.
    Reattach();
    ApplyMass();
}

void Rigidbody2D::OnDisable() {
    if (!body_) return;
    // Read before the body goes, so that switching off and on again resumes the motion.
    velocity_ = FromB2(body_->GetLinearVelocity());
    angularVelocity_ = body_->GetAngularVelocity() * kRadToDeg;
    // The list is needed again after the body is destroyed. Reattach uses the same scratch_, so
    // the two must not run inside each other.
    std::vector<Collider2D*>& attached = scratch_;
    attached.assign(colliders_.begin(), colliders_.end());
    for (Collider2D* c : attached)
        c->Detach();
    physics_->Remove(this);
    physics_->Box2D().DestroyBody(body_);
    body_ = nullptr;
    // Moves still pending are dropped, not carried over to the next body.
    moving_ = rotating_ = false;
    // The colliders carry on, on a parent's body or a static one of their own.
    for (Collider2D* c : attached)
        if (c->IsLive()) c->Attach();
}

// Moves over only live colliders whose FindRigidbody result differs from the body they are on; the
// others keep their fixtures.
void Rigidbody2D::Reattach() {
    std::vector<Collider2D*>& found = scratch_;
    found.clear();
    object().GetComponentsInChildren<Collider2D>(found);
    for (Collider2D* c : found)
        if (c->IsLive() && c->FindRigidbody() != c->rigidbody_) {
            c->Detach();
            c->Attach();
        }
}

void Rigidbody2D::UpdateGrid() {
    for (Collider2D* c : colliders_) c->UpdateGrid();
}

// Starts from the fixtures' own mass data on each call, so repeated calls do not compound. Only a
// dynamic body has mass in box2d, so others are left alone.
void Rigidbody2D::ApplyMass() {
    if (!body_ || body_->GetType() != b2_dynamicBody) return;
    body_->ResetMassData();
    b2MassData md;
    body_->GetMassData(&md);
    // A body whose colliders are all switched off (a dead enemy dropping through the floor) would
    // have no mass, and box2d would let it float untouched by gravity: it weighs a unit instead.
    if (md.mass <= 0 && !body_->GetFixtureList()) {
        md.mass = mass > 0 ? mass : 1;
        // Without inertia, box2d lets no torque turn the body.
        md.I = 0;
        if (centerSet_) md.center = engine::ToB2(center_);
        body_->SetMassData(&md);
        return;
    }
    // Nothing is overridden, so the values from ResetMassData stand.
    if (mass <= 0 && !centerSet_) return;
    // md.I is about the body origin; move it to the centre to rescale and re-place it.
    float centreI = md.I - md.mass * b2Dot(md.center, md.center);
    // Inertia about the centre grows in proportion to mass. For mass 2, I = 10 and centre (1, 0),
    // centreI is 10 - 2 = 8; setting the mass to 4 makes it 16, and moving it back to the origin
    // below gives 16 + 4 = 20.
    if (mass > 0) {
        centreI = md.mass > 0 ? centreI * mass / md.mass : 0;
        md.mass = mass;
    }
    if (centerSet_) md.center = engine::ToB2(center_);
    // SetMassData expects the inertia about the body origin, so the shift uses the new mass and
    // the new centre.
    md.I = centreI + md.mass * b2Dot(md.center, md.center);
    body_->SetMassData(&md);
}

void Rigidbody2D::SetBodyType(BodyType2D type) {
    bodyType = type;
    if (type != BodyType2D::Static) object().SetInterpolated(true);
    if (!body_) return;
    body_->SetType(ToB2Type(type));
    body_->SetAwake(true);
    // Changing the type makes box2d recompute the mass from the fixtures, so the set mass and
    // centre must be applied again.
    ApplyMass();
}

// A differing version means that the object was moved after the last sync, so its own position is
// the newer one.
Vec2 Rigidbody2D::Position() const {
    if (body_ && object().TransformVersion() == syncedVersion_) return FromB2(body_->GetPosition());
    return object().Position2();
}

void Rigidbody2D::SetPosition(Vec2 p) {
    object().SetPosition(p);
    if (body_) {
        body_->SetTransform(engine::ToB2(p), object().Rotation() * kDegToRad);
        if (body_->GetType() != b2_staticBody) body_->SetAwake(true);
        // Queries made before the next step would otherwise look for the fixtures in their old
        // cells.
        UpdateGrid();
        // Read last, because SetPosition on the object may change the version; an older number
        // would make Position distrust the body.
        syncedVersion_ = object().TransformVersion();
    }
}

float Rigidbody2D::Rotation() const {
    if (body_ && object().TransformVersion() == syncedVersion_) return body_->GetAngle() * kRadToDeg;
    return object().Rotation();
}

void Rigidbody2D::SetRotation(float degrees) {
    object().SetRotation(degrees);
    if (body_) {
        body_->SetTransform(body_->GetPosition(), degrees * kDegToRad);
        if (body_->GetType() != b2_staticBody) body_->SetAwake(true);
        UpdateGrid();
        syncedVersion_ = object().TransformVersion();
    }
}

// Teleports when there is no body or a static one, which no velocity can carry. Otherwise it only
// records the target, and a later call replaces an earlier one.
void Rigidbody2D::MovePosition(Vec2 p) {
    if (!body_ || body_->GetType() == b2_staticBody) {
        SetPosition(p);
        return;
    }
    moving_ = true;
    moveTarget_ = p;
}

void Rigidbody2D::MoveRotation(float degrees) {
    if (!body_ || body_->GetType() == b2_staticBody) {
        SetRotation(degrees);
        return;
    }
    // Has its own flag, so a move and a turn can be pending together.
    rotating_ = true;
    rotateTarget_ = degrees;
}

// While there is a body, velocity_ may be out of date; OnDisable refreshes it.
Vec2 Rigidbody2D::Velocity() const {
    return body_ ? FromB2(body_->GetLinearVelocity()) : velocity_;
}
void Rigidbody2D::SetVelocity(Vec2 v) {
    if (body_)
        body_->SetLinearVelocity(engine::ToB2(v));
    else
        velocity_ = v;
}
float Rigidbody2D::AngularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * kRadToDeg : angularVelocity_;
}
void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (body_)
        body_->SetAngularVelocity(degreesPerSecond * kDegToRad);
    else
        angularVelocity_ = degreesPerSecond;
}
void Rigidbody2D::SetGravityScale(float s) {
    gravityScale = s;
    // A sleeping body would not react to the new gravity, so it is woken.
    if (body_) body_->SetGravityScale(s), body_->SetAwake(true);
}
void Rigidbody2D::SetLinearDrag(float d) {
    linearDrag = d;
    if (body_) body_->SetLinearDamping(d);
}
void Rigidbody2D::SetAngularDrag(float d) {
    angularDrag = d;
    if (body_) body_->SetAngularDamping(d);
}
void Rigidbody2D::SetFreezeRotation(bool f) {
    freezeRotation = f;
    if (body_) body_->SetFixedRotation(f);
}
// Without a body this is the set value, where 0 stands for the colliders' mass. A static or
// kinematic body reports 0 whatever was set.
float Rigidbody2D::Mass() const {
    return body_ ? body_->GetMass() : mass;
}
void Rigidbody2D::SetMass(float m) {
    mass = m;
    ApplyMass();
}
Vec2 Rigidbody2D::CenterOfMass() const {
    return body_ ? FromB2(body_->GetLocalCenter()) : center_;
}
Vec2 Rigidbody2D::WorldCenterOfMass() const {
    return body_ ? FromB2(body_->GetWorldCenter()) : object().TransformPoint(center_);
}
void Rigidbody2D::SetCenterOfMass(Vec2 local) {
    // A flag of its own, since (0, 0) is a valid centre and cannot mean "not set".
    centerSet_ = true;
    center_ = local;
    ApplyMass();
}
void Rigidbody2D::ResetCenterOfMass() {
    centerSet_ = false;
    ApplyMass();
}

// Without a body the push is lost, whereas SetVelocity stores its value. The `true` wakes a
// sleeping body.
void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
    if (!body_) return;
    if (mode == ForceMode2D::Impulse)
        body_->ApplyLinearImpulseToCenter(engine::ToB2(force), true);
    else
        body_->ApplyForceToCenter(engine::ToB2(force), true);
}
// Away from the centre of mass this also turns the body: a force (0, 2) applied 3 to the right of
// it adds a torque of 6.
void Rigidbody2D::AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode) {
    if (!body_) return;
    if (mode == ForceMode2D::Impulse)
        body_->ApplyLinearImpulse(engine::ToB2(force), engine::ToB2(worldPoint), true);
    else
        body_->ApplyForce(engine::ToB2(force), engine::ToB2(worldPoint), true);
}
void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!body_) return;
    if (mode == ForceMode2D::Impulse)
        body_->ApplyAngularImpulse(torque, true);
    else
        body_->ApplyTorque(torque, true);
}

// Box2d clears the velocities and pending forces of a body put to sleep, so WakeUp does not resume
// its motion.
void Rigidbody2D::Sleep() {
    if (body_) body_->SetAwake(false);
}
void Rigidbody2D::WakeUp() {
    if (body_) body_->SetAwake(true);
}
// False without a body, so IsSleeping is true for a component that is switched off.
bool Rigidbody2D::IsAwake() const {
    return body_ && body_->IsAwake();
}

} // namespace engine
