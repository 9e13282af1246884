#pragma once
// Objects of a scene: a name, tag, layer, active flag, a transform (position with depth, rotation
// about z in degrees, scale; a negative x scale mirrors the object and its children), children in
// sibling order and components. Objects are created and destroyed through the World.
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.hpp"
#include "engine/core/Vector.hpp"

namespace engine {

class Component;
class World;
struct TypeInfo;

/// A 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    Affine operator*(const Affine& o) const;
    Affine Inverse() const;
    static Affine TRS(Vec2 t, float degrees, Vec2 s);
};

class Object {
public:
    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // --- identity
    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string t) { tag_ = std::move(t); }
    bool CompareTag(std::string_view t) const { return tag_ == t; }
    /// Physics layer 0..31 (names in assets/project.json).
    int layer() const { return layer_; }
    void SetLayer(int l) { layer_ = l & 31; }
    World& world() const { return *world_; }
    /// Scene this object belongs to; -1 for objects kept across scene changes.
    int SceneId() const { return scene_; }

    // --- active state
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Activating runs Awake/OnEnable (and queues Start) of components seen active for the first
    /// time; deactivating runs OnDisable and ends the routines of this object and its children.
    void SetActive(bool active);
    /// True from Destroy until the object is really gone at the end of the frame.
    bool IsDestroying() const { return destroying_; }

    // --- transform
    Vec3 LocalPosition() const { return localPos_; }
    void SetLocalPosition(Vec3 p);
    void SetLocalPosition(Vec2 p) { SetLocalPosition(Vec3(p, localPos_.z)); }
    float LocalRotation() const { return localRot_; }
    void SetLocalRotation(float degrees);
    Vec2 LocalScale() const { return localScale_; }
    void SetLocalScale(Vec2 s);

    /// World position; z is the depth (the parent's depth plus the local one).
    Vec3 Position() const;
    Vec2 Position2() const { return Position().xy(); }
    void SetPosition(Vec3 p);
    /// Keeps the depth.
    void SetPosition(Vec2 p) { SetPosition(Vec3(p, Position().z)); }
    void Translate(Vec2 delta) { SetPosition(Position2() + delta); }
    /// World rotation in degrees (sum of the chain's rotations).
    float Rotation() const;
    void SetRotation(float degrees);
    /// Product of the scales up the chain.
    Vec2 LossyScale() const;
    /// Local point to world, world point to local.
    Vec2 TransformPoint(Vec2 local) const { return WorldMatrix().Apply(local); }
    Vec2 InverseTransformPoint(Vec2 world) const { return WorldMatrix().Inverse().Apply(world); }
    Vec2 TransformVector(Vec2 local) const { return WorldMatrix().ApplyVector(local); }
    /// The object's x axis in the world (points left when mirrored).
    Vec2 Right() const { return TransformVector({1, 0}).Normalized(); }
    Vec2 Up() const { return TransformVector({0, 1}).Normalized(); }
    const Affine& WorldMatrix() const;
    /// Bumped whenever this object's world transform may have changed (for caches elsewhere).
    uint32_t TransformVersion() const { return transformVersion_; }

    // --- smooth drawing (where the object is for the game never changes)
    /// Draws this object and its children between its positions at the last two fixed steps, so that
    /// what moves in fixed steps looks smooth at any frame rate (one step behind). A move made
    /// between steps (a teleport in Update) or a jump of more than kMaxInterpolatedStep units in one
    /// step is drawn where it is.
    void SetInterpolated(bool on);
    bool Interpolated() const { return interpolated_; }
    static constexpr float kMaxInterpolatedStep = 2.0f; ///< world units per fixed step
    /// A shift of where this object and its children are drawn (a camera's smoothing of its own).
    void SetDrawOffset(Vec2 offset) { drawOffset_ = offset; }
    Vec2 DrawOffset() const { return drawOffset_; }
    /// How far from its position this object is drawn: the interpolation of the nearest interpolated
    /// object up the chain (itself included) plus every draw offset up the chain.
    Vec2 DrawShift() const;

    // --- hierarchy
    Object* Parent() const { return parent_; }
    /// Reparents; with keepWorld the world position, rotation and scale stay as they are.
    void SetParent(Object* parent, bool keepWorld = true);
    std::span<Object* const> Children() const { return children_; }
    int ChildCount() const { return static_cast<int>(children_.size()); }
    Object* GetChild(int i) const { return children_[static_cast<size_t>(i)]; }
    int SiblingIndex() const;
    void SetSiblingIndex(int i);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
    /// A descendant by slash-separated path of names ("Panel/AcceptButton"); null if none.
    Object* Find(std::string_view path) const;
    /// The first descendant (depth first, tree order) with this name; null if none.
    Object* FindDeep(std::string_view name) const;
    /// Moves every child to the top level, keeping world positions.
    void DetachChildren();
    bool IsChildOf(const Object* ancestor) const;
    Object* Root();

    // --- components
    template <class T> T* AddComponent();
    Component* AddComponent(const TypeInfo& type);
    /// The first component of type T (exact type or derived) on this object.
    template <class T> T* GetComponent() const;
    template <class T> void GetComponents(std::vector<T*>& out) const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <class T> T* GetComponentInParent(bool includeInactive = false) const;
    std::span<const std::unique_ptr<Component>> Components() const { return components_; }

    const std::shared_ptr<Anchor>& AnchorPtr() const { return anchor_; }
    Handle<Object> GetHandle() { return Handle<Object>(this); }
    /// Order of creation; ties in execution order are broken by it.
    uint64_t Sequence() const { return sequence_; }

private:
    friend class World;
    friend class Component;
    friend class SceneBuilder;
    Object(World& world, std::string name, int scene);
    void MarkDirty();
    void UpdateActiveInHierarchy(bool parentActive, std::vector<Component*>& activated, std::vector<Component*>& deactivated);
    void AttachComponent(std::unique_ptr<Component> c, const TypeInfo* type);
    /// Called by the world after each fixed step while interpolated.
    void RecordStep();
    Vec2 InterpolationShift() const;

    World* world_;
    std::string name_, tag_ = "Untagged";
    int layer_ = 0;
    int scene_ = 0;
    bool activeSelf_ = true, activeInHierarchy_ = false, destroying_ = false, everActive_ = false;
    Vec3 localPos_{};
    float localRot_ = 0;
    Vec2 localScale_{1, 1};
    mutable Affine world_m_;
    mutable bool dirty_ = true;
    bool interpolated_ = false, interpolationListed_ = false, stepSeen_ = false;
    Vec2 stepPrev_{}, stepCur_{}, drawOffset_{};
    uint32_t transformVersion_ = 0;
    Object* parent_ = nullptr;
    std::vector<Object*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    std::shared_ptr<Anchor> anchor_;
    uint64_t sequence_ = 0;
};

} // namespace engine

#include "engine/core/Component.hpp"

namespace engine {

template <class T> T* Object::GetComponent() const {
    for (auto& c : components_)
        if (!c->IsDestroying())
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}
template <class T> void Object::GetComponents(std::vector<T*>& out) const {
    for (auto& c : components_)
        if (!c->IsDestroying())
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
}
template <class T> T* Object::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto* ch : children_)
        if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}
template <class T> void Object::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    GetComponents<T>(out);
    for (auto* ch : children_) ch->GetComponentsInChildren<T>(out, includeInactive);
}
// Component shorthands (need the full Object).
template <class T> T* Component::GetComponent() const { return object_->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool inc) const { return object_->GetComponentInChildren<T>(inc); }
template <class T> T* Component::GetComponentInParent(bool inc) const { return object_->GetComponentInParent<T>(inc); }

template <class T> T* Object::GetComponentInParent(bool includeInactive) const {
    for (const Object* o = this; o; o = o->parent_)
        if (includeInactive || o->activeInHierarchy_)
            if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
}

} // namespace engine
