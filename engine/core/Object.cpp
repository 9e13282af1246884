/*
 * Maintains the object tree, its transforms and its active state. Local position, rotation and
 * scale are what is stored; world matrices are cached and rebuilt on demand, so a change to a
 * local value must go through MarkDirty, which flags the whole subtree. Active state is pushed
 * down instead: UpdateActiveInHierarchy flips the flags and gathers the affected components, and
 * only then does the World get the lists, deactivated ones first. Top-level objects are listed in
 * the World's roots_, others in their parent's children_, both as plain pointers, while an object
 * owns its components.
 */
#include "engine/core/Object.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/World.hpp"

namespace engine {

// The right-hand transform applies first, so a child's world matrix is the parent's matrix times
// the local one.
Affine Affine::operator*(const Affine& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

Affine Affine::Inverse() const {
    float det = a * d - b * c;
    // A zero scale on either axis leaves nothing to invert; the result then only undoes the
    // translation.
    if (std::fabs(det) < 1e-12f) return {1, 0, 0, 1, -tx, -ty};
    float id = 1.0f / det;
    Affine r{d * id, -b * id, -c * id, a * id, 0, 0};
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
}

Affine Affine::TRS(Vec2 t, float degrees, Vec2 s) {
    float rad = degrees * 3.14159265358979f / 180.0f;
    float cs = std::cos(rad), sn = std::sin(rad);
    // Scales, then rotates, then moves: 90 degrees with scale (2, 3) turns the x axis into (0, 2)
    // and the y axis into (-3, 0).
    return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
}

Object::Object(World& world, std::string name, int scene)
    : world_(&world), name_(std::move(name)), scene_(scene), anchor_(std::make_shared<Anchor>()) {
    anchor_->target = this;
}

Object::~Object() {
    // The anchor is shared and may outlive the object; the cleared target tells its holders that
    // the object is gone.
    if (anchor_) anchor_->target = nullptr;
}

void Object::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    bool parentActive = parent_ ? parent_->activeInHierarchy_ : true;
    // The calls below may switch other objects and so enter SetActive again; each run borrows
    // lists of its own.
    auto activated = world_->componentLists_.Lend(), deactivated = world_->componentLists_.Lend();
    UpdateActiveInHierarchy(parentActive, *activated, *deactivated);
    if (!deactivated->empty()) world_->OnComponentsDeactivated(*deactivated);
    if (!activated->empty()) world_->ActivateBatch(*activated);
}

void Object::UpdateActiveInHierarchy(bool parentActive, std::vector<Component*>& activated,
                                     std::vector<Component*>& deactivated) {
    bool now = parentActive && activeSelf_ && !destroying_;
    // Children depend on their parent only through this flag, so when it is unchanged the whole
    // subtree is too. Switching an object under an inactive parent therefore ends here.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    if (now) everActive_ = true;
    for (auto& c : components_) {
        if (c->destroying_) continue;
        if (now)
            activated.push_back(c.get());
        else
            deactivated.push_back(c.get());
    }
    for (auto* ch : children_)
        ch->UpdateActiveInHierarchy(now, activated, deactivated);
}

// Does not stop at an object that is already dirty, because versions must rise on each change for
// caches that compare them.
void Object::MarkDirty() {
    dirty_ = true;
    ++transformVersion_;
    for (auto* ch : children_)
        ch->MarkDirty();
}

const Affine& Object::WorldMatrix() const {
    if (dirty_) {
        Affine local = Affine::TRS(localPos_.xy(), localRot_, localScale_);
        // Recurses up through dirty ancestors and stops at the first clean one, so they are all
        // clean once this returns.
        world_m_ = parent_ ? parent_->WorldMatrix() * local : local;
        dirty_ = false;
    }
    return world_m_;
}

void Object::SetLocalPosition(Vec3 p) {
    localPos_ = p;
    MarkDirty();
}
void Object::SetLocalRotation(float degrees) {
    localRot_ = degrees;
    MarkDirty();
}
void Object::SetLocalScale(Vec2 s) {
    localScale_ = s;
    MarkDirty();
}

void Object::SetInterpolated(bool on) {
    if (on == interpolated_) return;
    interpolated_ = on;
    // Forgets earlier steps, so switching on again cannot blend from an old position.
    stepSeen_ = false;
    // Switching off leaves interpolationListed_ set, so toggling adds no second handle.
    if (on && !interpolationListed_) {
        world_->interpolated_.push_back(GetHandle());
        interpolationListed_ = true;
    }
}

void Object::RecordStep() {
    const Vec2 p = Position2();
    // The first recorded step has no predecessor; using p for both ends gives a shift of zero.
    stepPrev_ = stepSeen_ ? stepCur_ : p;
    stepCur_ = p;
    stepSeen_ = true;
}

Vec2 Object::InterpolationShift() const {
    if (!stepSeen_) return {};
    // Moved since the last step (by a frame's work): draw it where it is.
    if (Position2() != stepCur_) return {};
    const Vec2 step = stepCur_ - stepPrev_;
    if (step.SqrLength() > kMaxInterpolatedStep * kMaxInterpolatedStep) return {};
    // The shift points back from stepCur_: with a step of (1, 0) and an alpha of 0.25 it is
    // (-0.75, 0), a quarter of the way along from stepPrev_.
    return step * -(1.0f - Time::FixedAlpha());
}

Vec2 Object::DrawShift() const {
    Vec2 shift{};
    bool interpolatedFound = false;
    for (const Object* o = this; o; o = o->parent_) {
        shift += o->drawOffset_;
        // World positions already carry the parents' motion: only the nearest one counts.
        if (o->interpolated_ && !interpolatedFound) {
            shift += o->InterpolationShift();
            interpolatedFound = true;
        }
    }
    return shift;
}

Vec3 Object::Position() const {
    const Affine& m = WorldMatrix();
    // The 2D matrix holds no depth, so z is summed up the chain, untouched by scale or rotation.
    float z = 0;
    for (const Object* o = this; o; o = o->parent_)
        z += o->localPos_.z;
    return {m.tx, m.ty, z};
}

void Object::SetPosition(Vec3 p) {
    if (!parent_) {
        SetLocalPosition(p);
        return;
    }
    // Under an unrotated parent at x = 10 with scale 2, world x = 14 becomes local x = 2.
    Vec2 local = parent_->WorldMatrix().Inverse().Apply(p.xy());
    SetLocalPosition(Vec3(local, p.z - parent_->Position().z));
}

// The sum is not wrapped: 350 and 20 give 370.
float Object::Rotation() const {
    float r = 0;
    for (const Object* o = this; o; o = o->parent_)
        r += o->localRot_;
    return r;
}

void Object::SetRotation(float degrees) {
    SetLocalRotation(parent_ ? degrees - parent_->Rotation() : degrees);
}

Vec2 Object::LossyScale() const {
    Vec2 s{1, 1};
    for (const Object* o = this; o; o = o->parent_)
        s = {s.x * o->localScale_.x, s.y * o->localScale_.y};
    return s;
}

void Object::SetParent(Object* parent, bool keepWorld) {
    // An object may not go under itself or a descendant, since a cycle would make every walk up
    // parent_ endless.
    if (parent == parent_ || parent == this || (parent && parent->IsChildOf(this))) return;
    // Read before the links change, because all three depend on the old parent chain.
    Vec3 pos = Position();
    float rot = Rotation();
    Vec2 scale = LossyScale();
    auto& siblings = parent_ ? parent_->children_ : world_->roots_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = parent;
    (parent ? parent->children_ : world_->roots_).push_back(this);
    if (parent) scene_ = parent->scene_;
    if (keepWorld) {
        Vec2 ps = parent ? parent->LossyScale() : Vec2{1, 1};
        // World scale 6 under a parent scale of 2 gives 3. An axis where the parent's scale is 0
        // cannot be divided, so it takes the world scale as it is.
        localScale_ = {ps.x != 0 ? scale.x / ps.x : scale.x, ps.y != 0 ? scale.y / ps.y : scale.y};
        localRot_ = parent ? rot - parent->Rotation() : rot;
        MarkDirty();
        SetPosition(pos);
    } else {
        MarkDirty();
    }
    std::vector<Component*> activated, deactivated;
    // Runs after links and transform are settled, so component callbacks see the object in its new
    // place.
    UpdateActiveInHierarchy(parent ? parent->activeInHierarchy_ : true, activated, deactivated);
    if (!deactivated.empty()) world_->OnComponentsDeactivated(deactivated);
    if (!activated.empty()) world_->ActivateBatch(activated);
}

int Object::SiblingIndex() const {
    auto& s = parent_ ? parent_->children_ : world_->roots_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Object::SetSiblingIndex(int i) {
    auto& s = parent_ ? parent_->children_ : world_->roots_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    // Clamped after the removal, so the size leaves out this object and a huge index such as
    // SetAsLastSibling's means the end.
    i = std::clamp(i, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + i, this);
}

Object* Object::Find(std::string_view path) const {
    const Object* cur = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        auto part = path.substr(0, slash);
        const Object* next = nullptr;
        // Takes the first match at each level and never backs up: of two children named "Panel",
        // only the first is searched further.
        for (auto* ch : cur->children_)
            if (!ch->destroying_ && ch->name_ == part) {
                next = ch;
                break;
            }
        if (!next) return nullptr;
        cur = next;
        if (slash == std::string_view::npos) break;
        path = path.substr(slash + 1);
    }
    // An empty path never enters the loop and so gives null, not this object.
    return cur == this ? nullptr : const_cast<Object*>(cur);
}

// Searches a child's whole subtree before its next sibling, so a deep match under the first child
// wins over a direct second child.
Object* Object::FindDeep(std::string_view name) const {
    for (auto* ch : children_) {
        if (!ch->destroying_ && ch->name_ == name) return ch;
        if (auto* o = ch->FindDeep(name)) return o;
    }
    return nullptr;
}

void Object::DetachChildren() {
    // SetParent takes the child out of children_, which shrinks the list and would break an
    // iterator over it.
    while (!children_.empty())
        children_.back()->SetParent(nullptr, true);
}

// Starts at the parent, so an object is not its own child.
bool Object::IsChildOf(const Object* ancestor) const {
    for (const Object* o = parent_; o; o = o->parent_)
        if (o == ancestor) return true;
    return false;
}

Object* Object::Root() {
    Object* o = this;
    while (o->parent_)
        o = o->parent_;
    return o;
}

Component* Object::AddComponent(const TypeInfo& type) {
    if (!type.create) return nullptr;
    auto c = type.create();
    Component* raw = c.get();
    AttachComponent(std::move(c), &type);
    // On an inactive object the component waits until UpdateActiveInHierarchy gathers it.
    if (activeInHierarchy_) {
        std::vector<Component*> one{raw};
        world_->ActivateBatch(one);
    }
    return raw;
}

// The owner and type are set before Register, so the World receives a component that already knows
// both.
void Object::AttachComponent(std::unique_ptr<Component> c, const TypeInfo* type) {
    c->object_ = this;
    c->type_ = type;
    Component* raw = c.get();
    components_.push_back(std::move(c));
    world_->Register(raw);
}

} // namespace engine
