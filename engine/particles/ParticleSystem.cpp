/*
 * Simulates and draws particles held in a preallocated pool, where the first alive_ entries are
 * the live ones and their order means nothing. Enabling a system joins it to the world's advance
 * list; each Advance then ages and moves the living, emits by rate and bursts, and refreshes the
 * bounds. Play and Stop only switch emission, so particles already out keep moving after a stop.
 * Positions are in local or world space by simulationSpace, and spawning, gravity, bounds and
 * drawing must all agree on which.
 */
#include "engine/particles/ParticleSystem.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/AdvanceList.hpp"
#include "engine/core/Maths.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/World.hpp"
#include "engine/render/DrawContext.hpp"

namespace engine {

SB_COMPONENT(ParticleSystem) {
    t.Base<Renderer2D>();
    t.Field("duration", &ParticleSystem::duration);
    t.Field("looping", &ParticleSystem::looping);
    t.Field("playOnAwake", &ParticleSystem::playOnAwake);
    t.Field("rateOverTime", &ParticleSystem::rateOverTime);
    t.Field("bursts", &ParticleSystem::bursts);
    t.Field("startLifetime", &ParticleSystem::startLifetime);
    t.Field("startSpeed", &ParticleSystem::startSpeed);
    t.Field("startSize", &ParticleSystem::startSize);
    t.Field("startRotation", &ParticleSystem::startRotation);
    t.Field("angularVelocity", &ParticleSystem::angularVelocity);
    t.Field("direction", &ParticleSystem::direction);
    t.Field("spreadAngle", &ParticleSystem::spreadAngle);
    t.Field("radius", &ParticleSystem::radius);
    t.Field("startColor", &ParticleSystem::startColor);
    t.Field("gravityModifier", &ParticleSystem::gravityModifier);
    t.Field("colorOverLifetime", &ParticleSystem::colorOverLifetime);
    t.Field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime);
    t.Field("sprite", &ParticleSystem::sprite);
    t.Field("simulationSpace", &ParticleSystem::simulationSpace);
    t.Field("maxParticles", &ParticleSystem::maxParticles);
    // PlayAll stands in for Play because a member pointer can't carry Play's default argument.
    t.Method("Play", &ParticleSystem::PlayAll);
}

ParticleSystem::~ParticleSystem() {
    // Covers destruction while still enabled; after OnDisable list_ is already null.
    if (list_) list_->Remove(this);
}

void ParticleSystem::OnEnable() {
    Renderer2D::OnEnable();
    list_ = &world().Service<AdvanceList<ParticleSystem>>();
    list_->Add(this);
    EnsurePool(); // here rather than at the first play, which may come in the middle of play
    scratch_.reserve(8);
    // Only this system: children that are enabled decide by their own playOnAwake.
    if (playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
    Renderer2D::OnDisable();
    if (list_) list_->Remove(this);
    list_ = nullptr;
}

template <class F> void ParticleSystem::ForTree(bool withChildren, F f) {
    if (!withChildren) {
        f(*this);
        return;
    }
    // scratch_ is reused to avoid allocating, so f must not call ForTree with children on this
    // same system: that would clear the list being walked.
    scratch_.clear();
    object().GetComponentsInChildren(scratch_);
    if (std::find(scratch_.begin(), scratch_.end(), this) == scratch_.end())
        scratch_.insert(scratch_.begin(), this);
    for (auto* p : scratch_)
        f(*p);
}

// Fits the pool to maxParticles, a negative value counting as 0. Shrinking cuts off the particles
// beyond the new size, and alive_ is lowered to match so no index passes the end.
void ParticleSystem::EnsurePool() {
    size_t n = static_cast<size_t>(std::max(0, maxParticles));
    if (pool_.size() != n) {
        pool_.resize(n);
        pool_.shrink_to_fit();
        alive_ = std::min(alive_, n);
    }
}

void ParticleSystem::Play(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& p) {
        p.EnsurePool();
        // A running cycle isn't restarted, though the pool above has already taken on a changed
        // maxParticles.
        if (p.emitting_) return;
        p.emitting_ = true;
        p.time_ = 0;
        p.emitDebt_ = 0;
        p.nextBurst_ = 0;
        // Advance walks the bursts with a single index and stops at the first one not yet due, so
        // they must be in time order.
        auto earlier = [](auto& a, auto& b) { return a.time < b.time; };
        // Sorted once: stable_sort takes a heap buffer even for a sorted list.
        if (!std::is_sorted(p.bursts.begin(), p.bursts.end(), earlier))
            std::stable_sort(p.bursts.begin(), p.bursts.end(), earlier);
    });
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    ForTree(withChildren, [clear](ParticleSystem& p) {
        p.emitting_ = false;
        if (clear) p.alive_ = 0;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& p) { p.alive_ = 0; });
}

// Works whether or not the system is emitting and leaves the cycle's time and bursts alone. Bounds
// are refreshed here because the particles may be drawn before the next Advance.
void ParticleSystem::Emit(int count) {
    EnsurePool();
    const Affine& m = object().WorldMatrix();
    for (int i = 0; i < count; ++i)
        Spawn(m);
    UpdateBounds();
}

void ParticleSystem::Spawn(const Affine& toWorld) {
    if (alive_ >= pool_.size()) return; // a full pool drops new particles
    Particle& p = pool_[alive_++];
    // spreadAngle is the full width: direction 90 with spread 30 gives 75 to 105 degrees.
    float angle = (direction + Random::Range(-0.5f, 0.5f) * spreadAngle) * Mathf::Deg2Rad;
    Vec2 dir{std::cos(angle), std::sin(angle)};
    Vec2 pos = radius > 0 ? Random::InsideUnitCircle() * radius : Vec2{};
    float speed = startSpeed.Draw();
    if (simulationSpace == SimulationSpace::World) {
        pos = toWorld.Apply(pos);
        dir = toWorld.ApplyVector(dir).Normalized(); // turned and mirrored with the object, not stretched
    }
    p.position = pos;
    p.velocity = dir * speed;
    p.age = 0;
    // The floor keeps the age / lifetime division in Draw away from zero.
    p.lifetime = std::max(1e-4f, startLifetime.Draw());
    p.size = startSize.Draw();
    p.rotation = startRotation.Draw();
    p.spin = angularVelocity.Draw();
}

void ParticleSystem::Advance(float dt) {
    if (!IsActiveAndEnabled() || dt <= 0) return;
    const Affine& m = object().WorldMatrix();

    // Age and move what lives; the dead swap with the last live particle.
    Vec2 g = Gravity * gravityModifier;
    // Local velocities are turned by the object when drawn, so gravity is taken through the
    // inverse first to stay downwards in the world. On an object turned by 90 degrees it becomes
    // (-9.81, 0) locally.
    if (simulationSpace == SimulationSpace::Local && gravityModifier != 0) g = m.Inverse().ApplyVector(g);
    for (size_t i = 0; i < alive_;) {
        Particle& p = pool_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // i stays put, so the particle moved into this slot is still aged in this pass.
            p = pool_[--alive_];
            continue;
        }
        p.velocity += g * dt;
        p.position += p.velocity * dt;
        p.rotation += p.spin * dt;
        ++i;
    }

    if (emitting_) {
        float remaining = dt;
        // One dt may cross the end of a cycle, so it is consumed in pieces. With duration 5, time_
        // 4.9 and dt 0.3, the first piece is 0.1 and the next cycle gets 0.2.
        while (emitting_ && remaining > 0) {
            float step = std::min(remaining, std::max(0.0f, duration - time_));
            float end = time_ + step;
            // The fraction of a particle carries over, so low rates still emit: rate 10 at 0.016 s
            // adds 0.16 a step, and the seventh step reaches 1.12, spawning one and keeping 0.12.
            emitDebt_ += rateOverTime * step;
            int n = static_cast<int>(emitDebt_);
            emitDebt_ -= static_cast<float>(n);
            for (int i = 0; i < n; ++i)
                Spawn(m);
            // A burst timed exactly at the duration still fires; a later one is never reached.
            for (; nextBurst_ < bursts.size() && bursts[nextBurst_].time <= end; ++nextBurst_)
                for (int i = 0; i < bursts[nextBurst_].count; ++i)
                    Spawn(m);
            time_ = end;
            remaining -= step;
            if (time_ >= duration) {
                // A zero duration would consume no time and loop forever, so it ends emission
                // after one pass, in which bursts at time 0 have fired.
                if (looping && duration > 0) {
                    time_ = 0;
                    nextBurst_ = 0;
                } else {
                    emitting_ = false;
                }
            }
        }
    }
    UpdateBounds();
}

void ParticleSystem::UpdateBounds() {
    if (alive_ == 0) {
        bounds_ = {object().Position2().x, object().Position2().y, 0, 0};
        return;
    }
    Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    float biggest = 0;
    for (size_t i = 0; i < alive_; ++i) {
        const Particle& p = pool_[i];
        lo = {std::min(lo.x, p.position.x), std::min(lo.y, p.position.y)};
        hi = {std::max(hi.x, p.position.x), std::max(hi.y, p.position.y)};
        biggest = std::max(biggest, std::abs(p.size));
    }
    // Sizes grow with sizeOverLifetime and a sprite's corners reach out along its diagonal.
    float grow = std::max(
        {1.0f, sizeOverLifetime.Evaluate(0), sizeOverLifetime.Evaluate(0.5f), sizeOverLifetime.Evaluate(1)});
    // A square's corner lies about 0.707 of its side from the centre, which 0.75 covers at any
    // rotation.
    float pad = biggest * 0.75f * grow;
    Rect r{lo.x - pad, lo.y - pad, hi.x - lo.x + 2 * pad, hi.y - lo.y + 2 * pad};
    if (simulationSpace == SimulationSpace::Local) {
        const Affine& m = object().WorldMatrix();
        // The object may be rotated, so all four corners are transformed and boxed again; two
        // opposite corners would not be enough.
        Vec2 c[4] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.w, r.y}), m.Apply({r.x, r.y + r.h}),
                     m.Apply({r.x + r.w, r.y + r.h})};
        Vec2 a = c[0], b = c[0];
        for (auto& p : c)
            a = {std::min(a.x, p.x), std::min(a.y, p.y)}, b = {std::max(b.x, p.x), std::max(b.y, p.y)};
        r = {a.x, a.y, b.x - a.x, b.y - a.y};
    }
    bounds_ = r;
}

void ParticleSystem::Draw(DrawContext& ctx) {
    if (alive_ == 0) return;
    const Sprite* s = DrawnSprite();
    Affine space = simulationSpace == SimulationSpace::Local ? object().WorldMatrix() : Affine{};
    Rect spriteRect = s ? s->LocalRect() : Rect{};
    Vec2 centre = spriteRect.Center();
    // A missing or zero-width sprite falls back to 1, keeping the scale below finite.
    float spriteWidth = s && spriteRect.w > 0 ? spriteRect.w : 1;
    for (size_t i = 0; i < alive_; ++i) {
        const Particle& p = pool_[i];
        float life = p.age / p.lifetime;
        float size = p.size * sizeOverLifetime.Evaluate(life);
        Color c = colorOverLifetime.Evaluate(life);
        c = {c.r * startColor.r * color.r, c.g * startColor.g * color.g, c.b * startColor.b * color.b,
             c.a * startColor.a * color.a};
        if (c.a <= 0 || size == 0) continue;
        if (s) {
            // The sprite is drawn centred on the particle, its width the particle's size.
            float k = size / spriteWidth;
            // Read right to left: the sprite's centre moves to the origin, then it is scaled,
            // turned and placed. One factor for both axes keeps its proportions: size 2 with width
            // 4 scales by 0.5.
            Affine m =
                space * Affine::TRS(p.position, p.rotation, {k, k}) * Affine::TRS(centre * -1.0f, 0, {1, 1});
            ctx.DrawSprite(*s, m, c);
        } else {
            ctx.DrawQuad(space * Affine::TRS(p.position, p.rotation, {1, 1}),
                         {-size / 2, -size / 2, size, size}, c);
        }
    }
}

} // namespace engine
