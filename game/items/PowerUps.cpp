/*
 * Keeps each scene's list of effects together with the functions that end them. Ending an effect
 * leaves its entry in the list; the next Add drops entries whose effector is gone.
 */
#include "game/items/PowerUps.hpp"

#include <algorithm>

#include "engine/core/SceneState.hpp"

namespace game {

void PowerUps::Add(engine::Component& effector, void (*end)(engine::Component&), bool endsUnderWater) {
    auto& list = engine::SceneState<PowerUps>(effector.world()).running_;
    std::erase_if(list, [](const Running& r) { return !r.effector; });
    // A repeated Add keeps the first entry, with its callback and water flag.
    for (const Running& r : list)
        if (r.effector.Get() == &effector) return;
    list.push_back({engine::Handle<engine::Component>(&effector), end, endsUnderWater});
}

void PowerUps::End(engine::World& world, bool onlyUnderWater) {
    // Ending one may not start another, but take the list first all the same.
    std::vector<Running> list = engine::SceneState<PowerUps>(world).running_;
    // Each handle is resolved just before use, since an earlier end call may have removed a later
    // effector.
    for (const Running& r : list)
        if (engine::Component* c = r.effector.Get(); c && (!onlyUnderWater || r.endsUnderWater)) r.end(*c);
}

void PowerUps::EndAll(engine::World& world) {
    End(world, false);
}

void PowerUps::EndUnderWater(engine::World& world) {
    End(world, true);
}

} // namespace game
