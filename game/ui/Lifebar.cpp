/*
 * Shows health as the width of a fill image. Start takes the authored width as the full one, and
 * Change turns a Health into a target width that Slide approaches frame by frame. Start has to
 * come first: until then maxWidth is 0, and so is every target.
 */
#include "game/ui/Lifebar.hpp"

#include <algorithm>

#include "engine/core/Registry.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/core/DataManager.hpp"
#include "game/core/PlayerData.hpp"
#include "game/hero/Health.hpp"
#include "game/hero/PlayerController.hpp"
#include "game/level/GameMaster.hpp"

namespace game {

SB_COMPONENT(Lifebar) {
    t.Field("valueImage", &Lifebar::valueImage);
    t.Field("slideSpeed", &Lifebar::slideSpeed);
}

float Lifebar::Width() const {
    auto* r = valueImage.Get();
    return r ? r->sizeDelta.x : 0;
}

void Lifebar::Start() {
    maxWidth = Width();
    PlayerController* hero = GameMaster::Instance ? GameMaster::Instance->PlayerHero() : nullptr;
    const PlayerData* profile = DataManager::PlayerData();
    if (hero && hero->health() && profile) hero->health()->Set(static_cast<float>(profile->healthPoints()), 0);
    if (auto* r = valueImage.Get()) r->SetSizeWithCurrentAnchors(engine::RectAxis::Horizontal, maxWidth);
}

void Lifebar::Change(const Health& health) {
    // 40 hit points with 10 damage give 0.75. Damage beyond the hit points is clamped to an empty
    // bar below.
    const float share = health.hitPoints > 0 ? (health.hitPoints - health.damageTaken) / health.hitPoints : 0;
    StartRoutine(Slide(maxWidth * std::clamp(share, 0.f, 1.f)));
}

engine::Routine Lifebar::Slide(float target) {
    // Starting from the width shown now avoids a jump when health changes during a slide.
    const float a = Width();
    float t = 0;
    while (t < 1) {
        // Capping t at 1 keeps a long frame from overshooting the target.
        t = std::min(t + slideSpeed * engine::Time::Delta(), 1.f);
        if (auto* r = valueImage.Get()) r->SetSizeWithCurrentAnchors(engine::RectAxis::Horizontal, a + (target - a) * t);
        if (t >= 1) break;
        co_await engine::NextFrame();
    }
}

} // namespace game
