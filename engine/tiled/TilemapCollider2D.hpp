#pragma once
// Colliders of a Tilemap's tiles, kept in step with its cells: a changed cell changes only the
// shapes of its row at once, so a removed brick is gone for rays straight away and for bodies by
// the next step. One-way tiles are put on a child object ("OneWay") on the one-way physics layer.
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/physics/Collider2D.hpp"
#include "engine/tiled/TileColliderSet.hpp"

namespace engine {

class Tilemap;

/// What both halves of a tile layer's colliders share: the fixtures of each tile shape by its id.
class TileShapesCollider2D : public Collider2D {
protected:
    void OnFixturesCleared() override { fixturesById_.clear(); }
    void AddShape(const ColliderShape& s, bool oneWayShape);
    void RemoveShape(uint32_t id);
    bool HasShape(uint32_t id) const { return fixturesById_.count(id) > 0; }

private:
    std::unordered_map<uint32_t, std::vector<b2Fixture*>> fixturesById_;
};

class TilemapCollider2D : public TileShapesCollider2D {
public:
    /// Physics layer for the one-way tiles' child object.
    int oneWayLayer = 0;

    /// Builds the shapes of every cell (done by the scene loader; throws LoadError for bad tile shapes).
    void Build();
    /// Applies the cells changed since the last call (the Tilemap calls it on every change).
    void Sync();
    /// Number of tile shapes this collider holds (one-way ones included).
    size_t ShapeCount() const;

protected:
    void CreateShapes() override;
    void Awake() override;

private:
    friend class TilemapOneWayCollider2D;
    Tilemap* map_ = nullptr;
    std::shared_ptr<TileColliderSet> set_;
    class TilemapOneWayCollider2D* oneWay_ = nullptr;
};

/// The one-way half of a tile layer's colliders, on a child object of the layer.
class TilemapOneWayCollider2D : public TileShapesCollider2D {
public:
    TilemapOneWayCollider2D() { oneWay = true; }

protected:
    void CreateShapes() override;

private:
    friend class TilemapCollider2D;
    TilemapCollider2D* owner_ = nullptr;
};

} // namespace engine
