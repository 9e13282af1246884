/*
 * Turns the hero's position into the width of a bar. Start looks up the hero and the camera once
 * and reduces the camera bounds to an offset and a factor, which Update applies while time runs.
 */
#include "game/ui/LevelProgress.hpp"

#include "engine/core/Object.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/camera/CameraFollow.hpp"
#include "game/hero/PlayerController.hpp"
#include "game/level/GameMaster.hpp"

namespace game {

SB_COMPONENT(LevelProgress) {
    t.Field("imageValue", &LevelProgress::imageValue);
    t.Field("maxWidth", &LevelProgress::maxWidth);
}

void LevelProgress::Start() {
    GameMaster* gm = GameMaster::Instance;
    if (!gm) return;
    if (PlayerController* hero = gm->PlayerHero()) heroTransform = &hero->object();
    if (CameraFollow* cam = gm->Camera()) {
        startPoint = cam->minBounds.x;
        const float span = cam->maxBounds.x - cam->minBounds.x;
        // Bounds of 10 and 210 give 1/200, so a hero at 60 fills 50 / 200 * 300 = 75 units. A zero
        // span gives 0 instead of dividing by it.
        multiplier = span != 0 ? 1 / span : 0;
    }
}

void LevelProgress::Update() {
    if (engine::Time::Scale() <= 0) return;
    engine::Object* hero = heroTransform.Get();
    auto* r = imageValue.Get();
    if (!hero || !r) return;
    r->SetSizeWithCurrentAnchors(engine::RectAxis::Horizontal, (hero->Position().x - startPoint) * multiplier * maxWidth);
}

// Update sets the width again as soon as it runs with time moving.
void LevelProgress::Set100Percent() {
    if (auto* r = imageValue.Get()) r->SetSizeWithCurrentAnchors(engine::RectAxis::Horizontal, maxWidth);
}

} // namespace game
