/*
 * Keeps shapes in a flat array, with a map from id to array index, and stores beside each shape
 * the Box2D fixtures built from it. A shape added while the collider is live gets its fixtures at
 * once; otherwise it is only recorded until CreateShapes builds every entry. Array and map must
 * change together, since lookups and removals trust the stored index.
 */
#include "engine/physics/ShapesCollider2D.hpp"

#include <algorithm>

#include "engine/core/Registry.hpp"

namespace engine {

SB_COMPONENT(ShapesCollider2D) { t.Base<Collider2D>(); }

void ShapesCollider2D::Build(Entry& e) {
    const Shape2D& s = e.shape;
    // Only forgets the pointers and destroys nothing, so an entry must have no live fixtures when
    // it comes here.
    e.fixtures.clear();
    switch (s.kind) {
    case Shape2D::Kind::Box: {
        const Rect& r = s.rect;
        Vec2 c[4] = {{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}};
        if (!AddPolygon(c, 4, s.oneWay, &e.fixtures)) Complain("shape " + std::to_string(s.id) + ": box too small");
        break;
    }
    case Shape2D::Kind::Polygon:
        if (s.points.size() > 64 ||
            !AddPolygon(s.points.data(), static_cast<int>(s.points.size()), s.oneWay, &e.fixtures))
            Complain("shape " + std::to_string(s.id) + ": polygon is self-intersecting, degenerate or too large");
        break;
    case Shape2D::Kind::Edge:
        if (s.points.size() < 2) Complain("shape " + std::to_string(s.id) + ": an edge needs 2 points");
        else AddEdgeChain(s.points.data(), static_cast<int>(s.points.size()), s.oneWay, &e.fixtures);
        break;
    case Shape2D::Kind::Circle:
        if (b2Fixture* f = AddCircle(s.center, s.radius, s.oneWay)) e.fixtures.push_back(f);
        else Complain("shape " + std::to_string(s.id) + ": circle too small");
        break;
    }
}

void ShapesCollider2D::CreateShapes() {
    for (auto& e : entries_) Build(e);
}

void ShapesCollider2D::OnFixturesCleared() {
    // The shapes themselves stay, so CreateShapes can build them again.
    for (auto& e : entries_) e.fixtures.clear();
}

uint32_t ShapesCollider2D::AddShape(const Shape2D& shape) {
    Entry e{shape, {}};
    // A taken id is replaced just like 0, so callers must keep the returned one. With ids 1 and 2
    // in use and nextId_ at 1, the loop stops at 3.
    if (e.shape.id == 0 || byId_.count(e.shape.id)) {
        while (byId_.count(nextId_)) ++nextId_;
        e.shape.id = nextId_++;
    }
    byId_[e.shape.id] = entries_.size();
    entries_.push_back(std::move(e));
    if (IsLive()) Build(entries_.back());
    return entries_.back().shape.id;
}

void ShapesCollider2D::Drop(size_t index) {
    for (b2Fixture* f : entries_[index].fixtures) RemoveFixture(f);
    byId_.erase(entries_[index].shape.id);
    // The last entry fills the gap: dropping index 1 of 4 moves entry 3 to 1 and repoints its id.
    // Order is therefore not kept.
    if (index + 1 != entries_.size()) {
        entries_[index] = std::move(entries_.back());
        byId_[entries_[index].shape.id] = index;
    }
    entries_.pop_back();
}

bool ShapesCollider2D::RemoveShape(uint32_t id) {
    auto it = byId_.find(id);
    if (it == byId_.end()) return false;
    Drop(it->second);
    return true;
}

void ShapesCollider2D::ClearShapes() {
    while (!entries_.empty()) Drop(entries_.size() - 1);
}

void ShapesCollider2D::SetShapes(std::span<const Shape2D> shapes) {
    ClearShapes();
    entries_.reserve(shapes.size());
    for (const auto& s : shapes) AddShape(s);
}

void ShapesCollider2D::ReplaceShapes(std::span<const uint32_t> removedIds, std::span<const Shape2D> added) {
    // Removal goes first so that an added shape can take over an id freed here.
    for (uint32_t id : removedIds) RemoveShape(id);
    for (const auto& s : added) AddShape(s);
}

// The pointer leads into the array, so adding or removing shapes can invalidate it.
const Shape2D* ShapesCollider2D::FindShape(uint32_t id) const {
    auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : &entries_[it->second].shape;
}

uint32_t ShapesCollider2D::ShapeIdOf(const b2Fixture* f) const {
    for (const auto& e : entries_)
        if (std::find(e.fixtures.begin(), e.fixtures.end(), f) != e.fixtures.end()) return e.shape.id;
    return 0;
}

} // namespace engine
