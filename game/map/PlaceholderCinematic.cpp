#include "game/map/PlaceholderCinematic.hpp"

#include "engine/core/Registry.hpp"
#include "game/core/SceneTransit.hpp"

namespace game {

void PlaceholderCinematic::Continue() {
    SceneTransit::LoadScene(nextScene);
}

SB_COMPONENT(PlaceholderCinematic) {
    t.Field("nextScene", &PlaceholderCinematic::nextScene);
    t.Method("Continue", &PlaceholderCinematic::Continue);
}

} // namespace game
