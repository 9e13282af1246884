#pragma once
// A pool of water. The object's position is the pool's lower-left corner; it covers width x height
// units with a trigger (the water body) and draws its surface as a vertex-coloured mesh (topColor at
// the surface, bottomColor at the floor) whose points are springs: a row of small triggers along the
// surface (LumoWater2DCollider) disturbs them where something drops through, and idle waves keep it
// moving. What enters is slowed: the hero through its own UnderWater, other bodies directly (their
// velocity, angular velocity, angular drag and gravity scale); and drawn behind the surface. What a
// body had (gravity scale, angular drag, sorting) is kept on entry and given back on exit, and a body
// already inside is not slowed again. Each entry from above makes one splash of particles.
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Vector.hpp"
#include "engine/render/Renderer2D.hpp"

namespace engine {
class MeshRenderer2D;
class ParticleSystem;
class Rigidbody2D;
} // namespace engine

namespace game {

class LumoWater2D : public engine::Component {
public:
    // --- authored: what the game relies on
    float slowMultiplier = 0.5f; ///< factor on speeds of what enters
    float gravityScale = 0.3f;   ///< factor on the gravity scale of a body that enters
    float maxHeroForce = 10;     ///< bound of the surface push made by the hero
    float maxForce = 10;         ///< bound of the surface push made by other bodies
    engine::SortingLayer sortingLayer = engine::SortingLayer::Named("Water");
    int sortingOrder = 0;        ///< what enters is drawn at this order - 1
    bool enabledOutsideScreen = false;
    float damage = 0;            ///< carried; it has no effect
    engine::Color topColor{0.35f, 0.72f, 0.95f, 0.78f};
    engine::Color bottomColor{0.12f, 0.36f, 0.66f, 0.9f};
    // --- authored: the surface
    float width = 6, height = 2; ///< units
    float resolution = 4;        ///< surface points per unit
    float colliderHeight = 0.4f; ///< units of each surface trigger
    float waterBounce = 0.04f;   ///< spring stiffness per step
    float waterDamping = 0.04f;  ///< velocity lost per step
    float waterWaveSpread = 0.2f;///< share passed to the neighbours per step
    float velocityMultiplier = 0.02f; ///< surface speed per unit of push
    bool enableWave = true;
    float waveHeight = 0.05f;    ///< units of the idle wave
    float waveSpeed = 1.5f;      ///< radians per second
    float waveFrequency = 1.2f;  ///< radians per unit
    bool createColliders = true;
    engine::Handle<engine::ParticleSystem> particles; ///< splash drops, placed where a body enters
    int particleSplashEmit = 12;

    /// Disturbs the surface at point `index` with a vertical push (negative is down).
    void Splash(int index, float force);
    /// Re-applies topColor and bottomColor to the mesh.
    void GenerateMeshColors();

    int PointCount() const { return static_cast<int>(heights_.size()); }
    /// World x of a surface point.
    float PointX(int index) const;
    /// Offset of a surface point from the still surface, in units.
    float PointOffset(int index) const { return heights_[static_cast<size_t>(index)]; }
    /// World y of the still surface.
    float SurfaceY() const;
    /// Splashes of particles made so far (one per entry from above).
    int SplashCount() const { return splashes_; }
    /// Bodies (other than the hero) inside now.
    int BodiesInside() const { return static_cast<int>(inside_.size()); }
    bool HeroInside() const { return heroInside_ > 0; }

    void Awake() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

private:
    struct SavedSorting {
        engine::Handle<engine::Renderer2D> renderer;
        int layer = 0, order = 0;
    };
    struct Inside {
        engine::Handle<engine::Rigidbody2D> body;
        int overlaps = 0; ///< colliders of the body inside now
        float gravityScale = 1, angularDrag = 0;
        std::vector<SavedSorting> sorting;
    };
    Inside* FindInside(const engine::Rigidbody2D* body);
    void SplashEffect(float x);
    void BuildMesh();

    engine::MeshRenderer2D* mesh_ = nullptr;
    std::vector<float> heights_, speeds_, spread_;
    std::vector<engine::Vec2> vertices_;
    std::vector<engine::Color> colors_;
    std::vector<int> indices_;
    std::vector<Inside> inside_;
    int heroInside_ = 0;
    int splashes_ = 0;
    float time_ = 0;
};

} // namespace game
