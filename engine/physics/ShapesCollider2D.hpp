#pragma once
// A collider made of many separate shapes (boxes, polygons, edge chains, circles), each with its own
// one-way flag and id; tile maps use it. Shapes are in the object's local frame (shifted by `offset`).
// Replacing some shapes touches only their own fixtures, so clearing a cell is cheap; the change is
// there for queries at once and for bodies in the next step.
#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/physics/Collider2D.hpp"

namespace engine {

struct Shape2D {
    enum class Kind { Box, Polygon, Edge, Circle };
    Kind kind = Kind::Box;
    Rect rect;                // Box: lower-left corner and size
    std::vector<Vec2> points; // Polygon: convex outline (split above 8 points); Edge: a chain of 2 or more
    Vec2 center;              // Circle
    float radius = 0;         // Circle
    bool oneWay = false;
    uint32_t id = 0;          // unique within the collider; 0 lets the collider pick one
};

class ShapesCollider2D : public Collider2D {
public:
    /// Replaces every shape.
    void SetShapes(std::span<const Shape2D> shapes);
    /// Removes the shapes with these ids (unknown ids are ignored), then adds `added`.
    void ReplaceShapes(std::span<const uint32_t> removedIds, std::span<const Shape2D> added);
    /// Adds one shape and returns its id.
    uint32_t AddShape(const Shape2D& shape);
    /// Removes a shape; false if there is none with that id.
    bool RemoveShape(uint32_t id);
    void ClearShapes();
    const Shape2D* FindShape(uint32_t id) const;
    size_t ShapeCount() const { return entries_.size(); }
    /// The id of the shape a fixture of this collider belongs to, 0 if none.
    uint32_t ShapeIdOf(const b2Fixture* f) const;

protected:
    void CreateShapes() override;
    void OnFixturesCleared() override;

private:
    struct Entry {
        Shape2D shape;
        std::vector<b2Fixture*> fixtures;
    };
    void Build(Entry& e);
    void Drop(size_t index);
    std::vector<Entry> entries_;
    std::unordered_map<uint32_t, size_t> byId_;
    uint32_t nextId_ = 1;
};

} // namespace engine
