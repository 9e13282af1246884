#pragma once
// The hero's axe launcher: holds the axes left, limits the rate of fire and throws pooled axes in
// the direction the hero faces.
#include <memory>

#include "engine/core/Component.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Vector.hpp"

namespace game {

class Axe;
template <class T> class Pool;

class AxeProjectile : public engine::Component {
public:
    float damage = 1;
    engine::TemplateRef projectilePrefab;
    /// Spawn offset from the hero; x is mirrored by the facing.
    engine::Vec2 offsetShootPosition{3, -2};
    int poolSize = 6;
    float timeElapsed = 0;
    /// Least time between two throws: 1 / the profile's attack speed.
    float shootDelay = 0.5f;
    int quantity = 0;

    /// Throws an axe if one is left and the last throw is at least shootDelay ago; true if thrown.
    bool Launch();
    /// More axes (pick-ups, the axe pack); no upper limit.
    void AddQuantity(int count);
    Pool<Axe>* hammersPool() const { return pool_.get(); }

    AxeProjectile();
    ~AxeProjectile() override;
    void Start() override;
    void Update() override;

private:
    std::unique_ptr<Pool<Axe>> pool_;
};

} // namespace game
