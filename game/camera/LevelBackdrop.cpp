/*
 * Instantiates one world's backdrop at Awake and moves its sky under the main camera.
 */
#include "game/camera/LevelBackdrop.hpp"

#include <algorithm>

#include "engine/core/Object.hpp"
#include "engine/core/World.hpp"
#include "engine/tiled/TiledScene.hpp"
#include "game/level/LevelRoute.hpp"

namespace game {

SB_COMPONENT(LevelBackdrop) { t.Field("backdrops", &LevelBackdrop::backdrops); }

int LevelBackdrop::BackdropWorld() const {
    if (backdrops.empty()) return 0;
    int w = 0, level = 0;
    LevelRoute::IdentifyLevel(world().ActiveSceneName(), w, level);
    engine::SceneProperties* props = engine::SceneProperties::Current();
    if (!props) props = world().FindObjectOfType<engine::SceneProperties>(true);
    if (props) w = props->GetInt("backdropWorld", w);
    // A world past the list shows the last backdrop: with 3 templates, 5 becomes 3. Anything below
    // 1 shows the first.
    return std::clamp(w, 1, static_cast<int>(backdrops.size()));
}

void LevelBackdrop::Awake() {
    const int w = BackdropWorld();
    // Zero comes back only for an empty list, so w - 1 below is a valid index.
    if (w == 0) return;
    engine::Object* backdrop = world().Instantiate(backdrops[static_cast<size_t>(w - 1)]);
    engine::Object* sky = backdrop->Find("Sky");
    // Looked up by tag: the camera of the same template may not be enabled yet.
    engine::Object* camera = world().FindWithTag("MainCamera");
    if (sky && camera) sky->SetParent(camera, false);
}

} // namespace game
