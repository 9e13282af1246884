/*
 * Simulates and draws a pool whose surface is a row of springs, and changes how bodies move and
 * are drawn while they are inside. Awake sizes the arrays, which share one point count, and builds
 * the mesh, the body trigger and the surface triggers. Those triggers feed pushes in through
 * Splash, FixedUpdate turns them into heights, and LateUpdate redraws the mesh from the heights.
 * Separately, the enter and exit callbacks keep one record per body, and a counter for the hero,
 * so that the changes are made on the first overlap and undone on the last.
 */
#include "game/mechanisms/LumoWater2D.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Object.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/particles/ParticleSystem.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/MeshRenderer2D.hpp"
#include "game/core/Tags.hpp"
#include "game/hero/PlayerController.hpp"
#include "game/level/GameMaster.hpp"
#include "game/mechanisms/LumoWater2DCollider.hpp"

namespace game {

SB_COMPONENT(LumoWater2D) {
    t.Field("slowMultiplier", &LumoWater2D::slowMultiplier);
    t.Field("gravityScale", &LumoWater2D::gravityScale);
    t.Field("maxHeroForce", &LumoWater2D::maxHeroForce);
    t.Field("maxForce", &LumoWater2D::maxForce);
    t.Field("sortingLayer", &LumoWater2D::sortingLayer);
    t.Field("sortingOrder", &LumoWater2D::sortingOrder);
    t.Field("enabledOutsideScreen", &LumoWater2D::enabledOutsideScreen);
    t.Field("damage", &LumoWater2D::damage);
    t.Field("topColor", &LumoWater2D::topColor);
    t.Field("bottomColor", &LumoWater2D::bottomColor);
    t.Field("width", &LumoWater2D::width);
    t.Field("height", &LumoWater2D::height);
    t.Field("resolution", &LumoWater2D::resolution);
    t.Field("colliderHeight", &LumoWater2D::colliderHeight);
    t.Field("waterBounce", &LumoWater2D::waterBounce);
    t.Field("waterDamping", &LumoWater2D::waterDamping);
    t.Field("waterWaveSpread", &LumoWater2D::waterWaveSpread);
    t.Field("velocityMultiplier", &LumoWater2D::velocityMultiplier);
    t.Field("enableWave", &LumoWater2D::enableWave);
    t.Field("waveHeight", &LumoWater2D::waveHeight);
    t.Field("waveSpeed", &LumoWater2D::waveSpeed);
    t.Field("waveFrequency", &LumoWater2D::waveFrequency);
    t.Field("createColliders", &LumoWater2D::createColliders);
    t.Field("particles", &LumoWater2D::particles);
    t.Field("particleSplashEmit", &LumoWater2D::particleSplashEmit);
}

namespace {
/// A surface point never leaves the still surface by more than this (units): a huge push makes a
/// big wave, not a spike through the screen.
constexpr float kMaxOffset = 1.0f;
} // namespace

// The last point lies exactly at the right edge: with width 6 and 25 points, index 4 is 4 * 6 / 24
// = 1 unit from the left and index 24 is 6 units from it. With fewer than two points there is no
// spacing to divide by, so the left edge is returned.
float LumoWater2D::PointX(int index) const {
    const int n = PointCount();
    return object().Position().x + (n > 1 ? width * static_cast<float>(index) / static_cast<float>(n - 1) : 0);
}

float LumoWater2D::SurfaceY() const { return object().Position().y + height; }

void LumoWater2D::Awake() {
    // The limits are written back to the fields, so the trigger, the mesh and PointX all work with
    // the same non-zero size.
    width = std::max(width, 0.1f);
    height = std::max(height, 0.1f);
    // Points are one more than the gaps between them: width 6 at resolution 4 gives 24 gaps and 25
    // points. The minimum of two keeps n - 1 from being zero in the divisions below.
    const int n = std::max(2, static_cast<int>(std::lround(width * std::max(resolution, 0.5f))) + 1);
    heights_.assign(static_cast<size_t>(n), 0);
    speeds_.assign(static_cast<size_t>(n), 0);
    spread_.assign(static_cast<size_t>(n), 0);
    vertices_.resize(static_cast<size_t>(2 * n));
    colors_.resize(static_cast<size_t>(2 * n));
    indices_.clear();
    for (int i = 0; i + 1 < n; ++i) {
        const int top = 2 * i, bottom = 2 * i + 1;
        // Even vertices lie on the surface and odd ones on the floor. Each gap is two triangles
        // sharing a diagonal: the first gap uses 0, 1, 2 and 2, 1, 3.
        indices_.insert(indices_.end(), {top, bottom, top + 2, top + 2, bottom, bottom + 2});
    }

    auto* body = object().GetComponent<engine::BoxCollider2D>();
    if (!body) body = object().AddComponent<engine::BoxCollider2D>();
    body->SetTrigger(true);
    body->SetSize({width, height});
    body->SetOffset({width / 2, height / 2});

    mesh_ = object().GetComponent<engine::MeshRenderer2D>();
    if (!mesh_) mesh_ = object().AddComponent<engine::MeshRenderer2D>();
    mesh_->sortingLayer = sortingLayer;
    mesh_->sortingOrder = sortingOrder;
    // Colours are filled before BuildMesh, which hands them to the renderer together with the
    // vertices.
    GenerateMeshColors();
    BuildMesh();

    if (createColliders) {
        // Each trigger is as wide as the gap between two points, 6 / 24 = 0.25 units by default,
        // so that the row has no holes for a body to slip through.
        const float step = width / static_cast<float>(n - 1);
        for (int i = 0; i < n; ++i) {
            engine::Object* o = world().CreateObject("Surface" + std::to_string(i), &object());
            o->SetLayer(object().layer());
            o->SetPosition(engine::Vec2{PointX(i), SurfaceY()});
            auto* box = o->AddComponent<engine::BoxCollider2D>();
            box->SetTrigger(true);
            box->SetSize({step, colliderHeight});
            auto* c = o->AddComponent<LumoWater2DCollider>();
            c->index = i;
            c->water = this;
        }
    }
}

// Fills only the array, relying on the even and odd vertex order set up in Awake. After a later
// colour change the mesh gets the new values at the next BuildMesh, which runs in every
// LateUpdate.
void LumoWater2D::GenerateMeshColors() {
    for (size_t i = 0; i < colors_.size(); ++i)
        colors_[i] = i % 2 == 0 ? topColor : bottomColor;
}

void LumoWater2D::BuildMesh() {
    const int n = PointCount();
    for (int i = 0; i < n; ++i) {
        const float x = n > 1 ? width * static_cast<float>(i) / static_cast<float>(n - 1) : 0;
        float wave = 0;
        // The idle wave is added only to the drawn vertex. It never enters heights_, so the
        // springs don't fight it and PointOffset doesn't report it.
        if (enableWave) wave = waveHeight * std::sin(time_ * waveSpeed + x * waveFrequency);
        vertices_[static_cast<size_t>(2 * i)] = {x, height + heights_[static_cast<size_t>(i)] + wave};
        vertices_[static_cast<size_t>(2 * i + 1)] = {x, 0};
    }
    if (mesh_) mesh_->SetMesh(vertices_, colors_, indices_);
}

void LumoWater2D::Splash(int index, float force) {
    // A push at an index outside the surface is ignored, which also covers calls made before Awake
    // has sized the arrays.
    if (index < 0 || index >= PointCount()) return;
    // Pushes add up until the next physics step: a force of -10 at the default multiplier 0.02
    // adds -0.2 to the speed.
    speeds_[static_cast<size_t>(index)] += force * velocityMultiplier;
}

void LumoWater2D::FixedUpdate() {
    // Springs pulling each point back to the still surface, then a share of each point's height
    // passed to its neighbours: a push spreads out as two waves.
    const size_t n = heights_.size();
    for (size_t i = 0; i < n; ++i) {
        // Speeds are in units per step, with no time factor, so the stiffness and damping values
        // depend on the length of the physics step. From rest, a speed of -0.2 is damped by 0.04
        // to -0.192, and the height then becomes -0.192.
        speeds_[i] += -waterBounce * heights_[i] - waterDamping * speeds_[i];
        heights_[i] = std::clamp(heights_[i] + speeds_[i], -kMaxOffset, kMaxOffset);
    }
    // This runs after all heights have moved, so that both sides of a pair see the same
    // difference. With one point at -0.192 among still ones, each neighbour gains 0.2 * -0.192 *
    // 0.5 = -0.0192 and the point itself gets back 0.0384. An end point has one neighbour, and the
    // missing side adds nothing.
    for (size_t i = 0; i < n; ++i) {
        float d = 0;
        if (i > 0) d += heights_[i - 1] - heights_[i];
        if (i + 1 < n) d += heights_[i + 1] - heights_[i];
        spread_[i] = waterWaveSpread * d * 0.5f;
    }
    for (size_t i = 0; i < n; ++i)
        speeds_[i] += spread_[i];
}

void LumoWater2D::LateUpdate() {
    // The idle wave runs on frame time, so it moves in every frame and not just when a physics
    // step falls due.
    time_ += engine::Time::Delta();
    BuildMesh();
}

// The pointer leads into inside_ and is good only until an entry is added or erased.
LumoWater2D::Inside* LumoWater2D::FindInside(const engine::Rigidbody2D* body) {
    for (auto& e : inside_)
        if (e.body.Get() == body) return &e;
    return nullptr;
}

// The entry is counted even when no particle system is set.
void LumoWater2D::SplashEffect(float x) {
    ++splashes_;
    if (engine::ParticleSystem* ps = particles.Get()) {
        ps->object().SetPosition(engine::Vec2{x, SurfaceY()});
        ps->Emit(particleSplashEmit);
    }
}

void LumoWater2D::OnTriggerEnter2D(engine::Collider2D& other) {
    if (other.isTrigger) return; // only bodies get wet, not other areas
    engine::Object& o = other.object();
    if (o.CompareTag(Tags::Player)) {
        GameMaster* gm = GameMaster::Instance;
        PlayerController* hero = gm ? gm->PlayerHero() : nullptr;
        // Another object that carries the player tag is ignored here, and is not treated as an
        // ordinary body either.
        if (!hero || &hero->object() != &o) return;
        // Counts the hero's overlapping colliders, so UnderWater is switched on by the first one
        // in and, in OnTriggerExit2D, off by the last one out.
        if (heroInside_++ > 0) return;
        hero->UnderWater(true, slowMultiplier, sortingLayer.index, sortingOrder - 1);
        if (hero->Velocity().y < 0) SplashEffect(o.Position().x);
        return;
    }
    engine::Rigidbody2D* body = other.attachedRigidbody();
    if (!body) {
        // No body: only drawn behind the surface.
        if (engine::Renderer2D* r = o.GetComponent<engine::Renderer2D>()) {
            r->SetSortingLayerIndex(sortingLayer.index);
            r->sortingOrder = sortingOrder - 1;
        }
        return;
    }
    if (Inside* e = FindInside(body)) {
        ++e->overlaps; // another collider of a body already in: slowed once
        return;
    }
    Inside e;
    e.body = body;
    e.overlaps = 1;
    // These values must be read before the lines below change them, since the exit gives back
    // exactly what is stored here.
    e.gravityScale = body->gravityScale;
    e.angularDrag = body->angularDrag;
    // Read before the slowing, because a multiplier of 0 would wipe out the sign of the speed.
    const bool fromAbove = body->Velocity().y < 0;
    body->SetVelocity(body->Velocity() * slowMultiplier);
    body->SetAngularVelocity(body->AngularVelocity() * slowMultiplier);
    body->SetAngularDrag(slowMultiplier);
    body->SetGravityScale(body->gravityScale * gravityScale);
    std::vector<engine::Renderer2D*> renderers;
    body->object().GetComponentsInChildren(renderers);
    for (engine::Renderer2D* r : renderers) {
        // Each renderer keeps its own layer and order, as the parts of one body may be sorted
        // differently among themselves.
        e.sorting.push_back({r, r->SortingLayerIndex(), r->sortingOrder});
        r->SetSortingLayerIndex(sortingLayer.index);
        r->sortingOrder = sortingOrder - 1;
    }
    inside_.push_back(std::move(e));
    if (fromAbove) SplashEffect(body->Position().x);
}

void LumoWater2D::OnTriggerExit2D(engine::Collider2D& other) {
    if (other.isTrigger) return;
    engine::Object& o = other.object();
    if (o.CompareTag(Tags::Player)) {
        GameMaster* gm = GameMaster::Instance;
        PlayerController* hero = gm ? gm->PlayerHero() : nullptr;
        if (!hero || &hero->object() != &o || heroInside_ == 0) return;
        if (--heroInside_ == 0) hero->UnderWater(false, 1, 0, 0);
        return;
    }
    engine::Rigidbody2D* body = other.attachedRigidbody();
    if (!body) return;
    Inside* e = FindInside(body);
    // The record lasts until the body's last collider leaves: with two colliders the count goes 1,
    // 2 on entry and 1, 0 on exit, and only the 0 restores anything.
    if (!e || --e->overlaps > 0) return;
    // The body and its renderers may be gone by now, so each handle is checked. Speeds are not
    // given back; the body leaves with those it has.
    if (engine::Rigidbody2D* b = e->body.Get()) {
        b->SetGravityScale(e->gravityScale);
        b->SetAngularDrag(e->angularDrag);
    }
    for (auto& s : e->sorting)
        if (engine::Renderer2D* r = s.renderer.Get()) {
            r->SetSortingLayerIndex(s.layer);
            r->sortingOrder = s.order;
        }
    // Erasing comes last because it invalidates e; the subtraction turns the pointer into an
    // index.
    inside_.erase(inside_.begin() + (e - inside_.data()));
}

} // namespace game
