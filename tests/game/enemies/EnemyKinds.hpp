#pragma once
// Every enemy kind placed from its template in the flat developer scene, seen the same way: its
// behaviour component (switched on as the camera would), its health and its crush rule. The shared
// tables (contact, stomp, weapons, bricks, kills counted once) run over this list.
#include <functional>
#include <string>

#include "engine/core/Object.hpp"
#include "engine/core/Templates.hpp"
#include "game/enemies/EnemyAI.hpp"
#include "game/enemies/EnemyCollision.hpp"
#include "game/enemies/PlantEnemyAI.hpp"
#include "game/hero/Health.hpp"
#include "tests/game/enemies/EnemyScene.hpp"

namespace game::testing {

struct EnemyKind {
    const char* name;
    const char* templ;
    float dy; ///< origin above the ground top so that the trigger stands on the ground
};

inline engine::Component* Behaviour(engine::Object& o) {
    if (auto* ai = o.GetComponent<EnemyAI>()) return ai;
    return o.GetComponent<EnemyCollision>();
}
inline IHitFromBelow* Hittable(engine::Object& o) {
    if (auto* ai = o.GetComponent<EnemyAI>()) return ai;
    return o.GetComponent<EnemyCollision>();
}
inline void SetCrushable(engine::Object& o, bool v) {
    if (auto* ai = o.GetComponent<EnemyAI>()) ai->canBeCrushed = v;
    if (auto* ec = o.GetComponent<EnemyCollision>()) ec->canBeCrushed = v;
}
inline bool Dead(engine::Object& o) {
    if (auto* ai = o.GetComponent<EnemyAI>()) return ai->CurrentState() == EnemyAI::State::DEAD;
    return o.GetComponent<EnemyCollision>()->CurrentState() == EnemyCollision::State::Dead;
}

class KindScene : public EnemyScene {
protected:
    /// One enemy of `kind` at x, started, holding still, with `hp` hit points; switched on unless not `active`.
    engine::Object* Place(const EnemyKind& kind, float x, float hp = 1, bool active = true) {
        engine::Object* o = w.Instantiate(engine::TemplateRef{kind.templ}, {x, kGroundTop + kind.dy, 0});
        EXPECT_NE(o, nullptr);
        if (auto* ai = o->GetComponent<EnemyAI>()) ai->moveSpeed = 0;
        // The biting plant stands out where it was placed: its hiding place is its start point.
        if (auto* plant = o->GetComponent<PlantEnemyAI>()) plant->hiddenDeltaPositionY = 0;
        o->GetComponent<Health>()->hitPoints = hp;
        NextStep();
        Behaviour(*o)->SetEnabled(active);
        return o;
    }
};

} // namespace game::testing
