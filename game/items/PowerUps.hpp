#pragma once
// The power-up effects running in the scene. Each effector lists itself as it starts, with how it
// ends and whether water ends it; the hero ends them all (a death, a reborn) or those water ends,
// without knowing any of them by name. The list belongs to the scene.
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"

namespace game {

class PowerUps {
public:
    /// Lists `effector` (once) with the call that ends it.
    static void Add(engine::Component& effector, void (*end)(engine::Component&), bool endsUnderWater);
    /// Ends every running effect of the world's scene.
    static void EndAll(engine::World& world);
    /// Ends the effects that water ends (their speed would fight the water's).
    static void EndUnderWater(engine::World& world);

private:
    struct Running {
        engine::Handle<engine::Component> effector;
        void (*end)(engine::Component&);
        bool endsUnderWater;
    };
    static void End(engine::World& world, bool onlyUnderWater);
    std::vector<Running> running_;
};

} // namespace game
