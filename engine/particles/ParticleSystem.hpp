#pragma once
// A particle emitter drawn as a renderer of the world. Particles live in a fixed pool of
// maxParticles made when the system first plays: no allocation after that (until maxParticles grows).
// Systems advance on scaled time in the PostUpdate phase (after Update, before LateUpdate); a
// disabled system (or one on an inactive object) freezes and is not drawn.
//
// Authored fields: duration, looping, playOnAwake, rateOverTime, bursts [{"time", "count"}],
// startLifetime, startSpeed, startSize, startRotation, angularVelocity (numbers or [min, max]),
// direction (degrees, 90 = up, turned and mirrored with the object), spreadAngle (degrees, the width
// of the cone), radius (spawn inside a circle), startColor, gravityModifier, colorOverLifetime
// (gradient keys), sizeOverLifetime (number, [from, to] or curve keys), sprite, simulationSpace
// (Local: particles move with the object; World: they stay where they were emitted), maxParticles,
// sortingLayer, sortingOrder, color.
#include <vector>

#include "engine/core/Assets.hpp"
#include "engine/particles/ColorGradient.hpp"
#include "engine/particles/ParticleValues.hpp"
#include "engine/render/Renderer2D.hpp"
#include "engine/render/Sprite.hpp"

namespace engine {

template <class T> class AdvanceList;

enum class SimulationSpace { Local, World };

struct ParticleBurst {
    float time = 0; ///< seconds into the duration
    int count = 10;
    static void Describe(RecordBuilder<ParticleBurst>& r) {
        r.Field("time", &ParticleBurst::time);
        r.Field("count", &ParticleBurst::count);
    }
};

class ParticleSystem : public Renderer2D {
public:
    /// Gravity at gravityModifier 1, world units per second squared.
    static constexpr Vec2 Gravity{0, -9.81f};

    float duration = 5; ///< seconds of one emission cycle
    bool looping = true;
    bool playOnAwake = true; ///< plays each time the system becomes enabled
    float rateOverTime = 10; ///< particles per second while emitting
    std::vector<ParticleBurst> bursts;
    FloatRange startLifetime{5};
    FloatRange startSpeed{5};
    FloatRange startSize{1};
    FloatRange startRotation{0};
    FloatRange angularVelocity{0}; ///< degrees per second
    float direction = 90;
    float spreadAngle = 0;
    float radius = 0;
    Color startColor = Color::White();
    float gravityModifier = 0;
    ColorGradient colorOverLifetime;
    LifeCurve sizeOverLifetime;
    AssetRef<Sprite> sprite; ///< none: square quads
    SimulationSpace simulationSpace = SimulationSpace::Local;
    int maxParticles = 1000;

    ~ParticleSystem() override;

    /// Starts emitting from the start of the duration (a system already emitting goes on).
    /// With `withChildren`, every particle system below this object plays too.
    void Play(bool withChildren = true);
    /// Play() with its children, for authored events ("Play").
    void PlayAll() { Play(true); }
    /// Stops emitting; the particles alive live out their lifetimes (or vanish with `clear`).
    void Stop(bool withChildren = true, bool clear = false);
    /// Removes every particle alive.
    void Clear(bool withChildren = true);
    /// Emits `count` particles now (as many as the pool has room for).
    void Emit(int count);
    /// Emitting, or particles still alive.
    bool IsPlaying() const { return emitting_ || alive_ > 0; }
    bool IsEmitting() const { return emitting_; }
    int ParticleCount() const { return static_cast<int>(alive_); }
    /// Room in the pool (maxParticles once the system has played).
    size_t PoolCapacity() const { return pool_.capacity(); }
    /// Seconds into the current cycle of the duration.
    float PlaybackTime() const { return time_; }

    /// Draws this sprite instead of the authored one (generated pictures, tests); null: the authored.
    void SetRuntimeSprite(std::shared_ptr<Sprite> s) { runtimeSprite_ = std::move(s); }
    const Sprite* DrawnSprite() const { return runtimeSprite_ ? runtimeSprite_.get() : sprite.Get(); }

    /// Advances by `scaledSeconds` (the world's particle system list calls this in PostUpdate).
    void Advance(float scaledSeconds);

    Rect Bounds() const override { return bounds_; }
    void Draw(DrawContext& ctx) override;
    void OnEnable() override;
    void OnDisable() override;

    struct Particle {
        Vec2 position, velocity; ///< in the simulation space
        float age = 0, lifetime = 1, size = 1, rotation = 0, spin = 0;
    };
    /// The live particles (for tests and tools).
    const Particle* Particles() const { return pool_.data(); }

private:
    template <class F> void ForTree(bool withChildren, F f);
    void EnsurePool();
    void Spawn(const Affine& toWorld);
    void UpdateBounds();

    std::vector<Particle> pool_;
    size_t alive_ = 0;
    float time_ = 0, emitDebt_ = 0;
    size_t nextBurst_ = 0;
    bool emitting_ = false;
    Rect bounds_{};
    std::vector<ParticleSystem*> scratch_;
    std::shared_ptr<Sprite> runtimeSprite_;
    AdvanceList<ParticleSystem>* list_ = nullptr; // the world's, while enabled (it outlives every component)
};

} // namespace engine

SB_ENUM_NAMES(engine::SimulationSpace, "Local", "World");
