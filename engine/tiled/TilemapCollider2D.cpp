/*
 * Turns the shapes of a TileColliderSet into physics fixtures and remembers them by shape id, so
 * an edit can replace a few of them without a full rebuild. Build makes the set, splits it between
 * this collider and a one-way child, and hooks the Tilemap's change callback. From then on each
 * edit reaches Sync, which updates the shared set once and passes the differences to whichever
 * half holds them. Both halves read that same set in CreateShapes, so Build has to come first.
 */
#include "engine/tiled/TilemapCollider2D.hpp"

#include "engine/core/Object.hpp"
#include "engine/core/Project.hpp"
#include "engine/core/World.hpp"
#include "engine/tiled/Tilemap.hpp"

namespace engine {

void TileShapesCollider2D::AddShape(const ColliderShape& s, bool oneWayShape) {
    // This makes the entry even when no fixture results, so HasShape tells that a shape was added
    // here, not that it has fixtures.
    auto& made = fixturesById_[s.id];
    switch (s.kind) {
    case ColliderShape::Kind::Box: {
        // The corners run counter-clockwise from the bottom left, with y pointing up.
        Vec2 pts[4] = {{s.rect.x, s.rect.y}, {s.rect.x + s.rect.w, s.rect.y}, {s.rect.x + s.rect.w, s.rect.y + s.rect.h},
                       {s.rect.x, s.rect.y + s.rect.h}};
        AddPolygon(pts, 4, oneWayShape, &made);
        break;
    }
    case ColliderShape::Kind::Polygon:
        AddPolygon(s.points.data(), static_cast<int>(s.points.size()), oneWayShape, &made);
        break;
    case ColliderShape::Kind::Edge: AddEdgeChain(s.points.data(), static_cast<int>(s.points.size()), oneWayShape, &made); break;
    case ColliderShape::Kind::Circle:
        if (auto* f = AddCircle(s.center, s.radius, oneWayShape)) made.push_back(f);
        break;
    }
}

void TileShapesCollider2D::RemoveShape(uint32_t id) {
    auto it = fixturesById_.find(id);
    if (it == fixturesById_.end()) return;
    for (auto* f : it->second) RemoveFixture(f);
    fixturesById_.erase(it);
}

void TilemapCollider2D::Awake() { map_ = GetComponent<Tilemap>(); }

void TilemapCollider2D::Build() {
    // Build can run before Awake has set the pointer, so it looks the Tilemap up itself.
    if (!map_) map_ = GetComponent<Tilemap>();
    if (!map_) return;
    ColliderOptions options;
    options.separateProperties = Project::SeparateTileProperties();
    set_ = std::make_shared<TileColliderSet>(map_->Grid(), map_->Tilesets(), options);
    bool anyOneWay = false;
    for (auto& s : set_->Shapes()) anyOneWay = anyOneWay || s.oneWay;
    // The child is made at most once; a second Build reuses it and its settings.
    if (anyOneWay && !oneWay_) {
        Object* child = world().CreateObject("OneWay", &object());
        child->SetLayer(oneWayLayer);
        child->SetTag(object().tag());
        oneWay_ = child->AddComponent<TilemapOneWayCollider2D>();
        // Until the owner is set the child's CreateShapes returns at once, so its shapes wait for
        // the Refresh at the end of Build.
        oneWay_->owner_ = this;
        oneWay_->isTrigger = isTrigger;
    }
    map_->onCellsChanged = [this] { Sync(); };
    if (IsLive()) Refresh();
    if (oneWay_ && oneWay_->IsLive()) oneWay_->Refresh();
}

size_t TilemapCollider2D::ShapeCount() const { return set_ ? set_->Count() : 0; }

void TilemapCollider2D::CreateShapes() {
    if (!set_) return;
    for (auto& s : set_->Shapes())
        if (!s.oneWay) AddShape(s, false);
}



void TilemapCollider2D::Sync() {
    if (!set_ || !map_) return;
    // Update runs even when neither half is live, so a later CreateShapes finds the set current.
    auto change = set_->Update(map_->Grid());
    // Removals go before additions, and an id that is not held here is tried on the one-way child.
    // RemoveShape ignores ids it does not know.
    for (uint32_t id : change.removed) {
        if (HasShape(id)) RemoveShape(id);
        else if (oneWay_) oneWay_->RemoveShape(id);
    }
    for (auto& s : change.added) {
        if (!s.oneWay) {
            if (IsLive()) AddShape(s, false);
        } else if (oneWay_ && oneWay_->IsLive()) {
            oneWay_->AddShape(s, true);
        }
    }
}

void TilemapOneWayCollider2D::CreateShapes() {
    if (!owner_ || !owner_->set_) return;
    for (auto& s : owner_->set_->Shapes())
        if (s.oneWay) AddShape(s, true);
}



SB_COMPONENT(TileShapesCollider2D) { t.Base<Collider2D>(); }
SB_COMPONENT(TilemapCollider2D) { t.Base<TileShapesCollider2D>(); }
SB_COMPONENT(TilemapOneWayCollider2D) { t.Base<TileShapesCollider2D>(); }

} // namespace engine
