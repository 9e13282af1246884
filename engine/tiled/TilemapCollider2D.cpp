#include "engine/tiled/TilemapCollider2D.hpp"

#include "engine/core/Object.hpp"
#include "engine/core/Project.hpp"
#include "engine/core/World.hpp"
#include "engine/tiled/Tilemap.hpp"

namespace engine {

namespace {
// Fixtures of one tile shape, added through the collider's own helpers.
template <class Add> void AddTileShape(const ColliderShape& s, bool oneWayShape, std::vector<b2Fixture*>& made, Add&& add) {
    switch (s.kind) {
    case ColliderShape::Kind::Box: {
        Vec2 pts[4] = {{s.rect.x, s.rect.y}, {s.rect.x + s.rect.w, s.rect.y}, {s.rect.x + s.rect.w, s.rect.y + s.rect.h},
                       {s.rect.x, s.rect.y + s.rect.h}};
        add.polygon(pts, 4, oneWayShape, &made);
        break;
    }
    case ColliderShape::Kind::Polygon:
        add.polygon(s.points.data(), static_cast<int>(s.points.size()), oneWayShape, &made);
        break;
    case ColliderShape::Kind::Edge: add.edges(s.points.data(), static_cast<int>(s.points.size()), oneWayShape, &made); break;
    case ColliderShape::Kind::Circle:
        if (auto* f = add.circle(s.center, s.radius, oneWayShape)) made.push_back(f);
        break;
    }
}
} // namespace

void TilemapCollider2D::Awake() { map_ = GetComponent<Tilemap>(); }

void TilemapCollider2D::Build() {
    if (!map_) map_ = GetComponent<Tilemap>();
    if (!map_) return;
    ColliderOptions options;
    options.separateProperties = Project::SeparateTileProperties();
    set_ = std::make_shared<TileColliderSet>(map_->Grid(), map_->Tilesets(), options);
    bool anyOneWay = false;
    for (auto& s : set_->Shapes()) anyOneWay = anyOneWay || s.oneWay;
    if (anyOneWay && !oneWay_) {
        Object* child = world().CreateObject("OneWay", &object());
        child->SetLayer(oneWayLayer);
        child->SetTag(object().tag());
        oneWay_ = child->AddComponent<TilemapOneWayCollider2D>();
        oneWay_->owner_ = this;
        oneWay_->isTrigger = isTrigger;
    }
    map_->onCellsChanged = [this] { Sync(); };
    if (IsLive()) Refresh();
    if (oneWay_ && oneWay_->IsLive()) oneWay_->Refresh();
}

size_t TilemapCollider2D::ShapeCount() const { return set_ ? set_->Count() : 0; }

void TilemapCollider2D::CreateShapes() {
    fixturesById_.clear();
    if (!set_) return;
    for (auto& s : set_->Shapes())
        if (!s.oneWay) AddShape(s);
}

void TilemapCollider2D::AddShape(const ColliderShape& s) {
    auto& made = fixturesById_[s.id];
    struct {
        TilemapCollider2D* c;
        void polygon(const Vec2* p, int n, bool w, std::vector<b2Fixture*>* m) { c->AddPolygon(p, n, w, m); }
        void edges(const Vec2* p, int n, bool w, std::vector<b2Fixture*>* m) { c->AddEdgeChain(p, n, w, m); }
        b2Fixture* circle(Vec2 ce, float r, bool w) { return c->AddCircle(ce, r, w); }
    } add{this};
    AddTileShape(s, false, made, add);
}

void TilemapCollider2D::RemoveShape(uint32_t id) {
    auto it = fixturesById_.find(id);
    if (it == fixturesById_.end()) return;
    for (auto* f : it->second) RemoveFixture(f);
    fixturesById_.erase(it);
}

void TilemapCollider2D::Sync() {
    if (!set_ || !map_) return;
    auto change = set_->Update(map_->Grid());
    for (uint32_t id : change.removed) {
        if (fixturesById_.count(id)) RemoveShape(id);
        else if (oneWay_) oneWay_->RemoveShape(id);
    }
    for (auto& s : change.added) {
        if (!s.oneWay) {
            if (IsLive()) AddShape(s);
        } else if (oneWay_ && oneWay_->IsLive()) {
            oneWay_->AddShape(s);
        }
    }
}

void TilemapOneWayCollider2D::CreateShapes() {
    fixturesById_.clear();
    if (!owner_ || !owner_->set_) return;
    for (auto& s : owner_->set_->Shapes())
        if (s.oneWay) AddShape(s);
}

void TilemapOneWayCollider2D::AddShape(const ColliderShape& s) {
    auto& made = fixturesById_[s.id];
    struct {
        TilemapOneWayCollider2D* c;
        void polygon(const Vec2* p, int n, bool w, std::vector<b2Fixture*>* m) { c->AddPolygon(p, n, w, m); }
        void edges(const Vec2* p, int n, bool w, std::vector<b2Fixture*>* m) { c->AddEdgeChain(p, n, w, m); }
        b2Fixture* circle(Vec2 ce, float r, bool w) { return c->AddCircle(ce, r, w); }
    } add{this};
    AddTileShape(s, true, made, add);
}

void TilemapOneWayCollider2D::RemoveShape(uint32_t id) {
    auto it = fixturesById_.find(id);
    if (it == fixturesById_.end()) return;
    for (auto* f : it->second) RemoveFixture(f);
    fixturesById_.erase(it);
}

SB_COMPONENT(TilemapCollider2D) { t.Base<Collider2D>(); }
SB_COMPONENT(TilemapOneWayCollider2D) { t.Base<Collider2D>(); }

} // namespace engine
