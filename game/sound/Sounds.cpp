/*
 * Keeps one shared bank of clips behind a static instance. Ensure returns the registered bank or
 * builds one from the template; Awake does the registering, so Ensure hands back the instance and
 * not the object it made. Callers have to allow for null, since a missing world or template, or a
 * failed load, leaves no bank.
 */
#include "game/sound/Sounds.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Templates.hpp"
#include "engine/core/World.hpp"
#include "game/sound/SoundPlayer.hpp"

namespace game {

SB_COMPONENT(Sounds) {
    t.Field("axe_get", &Sounds::axe_get);
    t.Field("chest_open", &Sounds::chest_open);
    t.Field("onGround", &Sounds::onGround);
    t.Field("powerup", &Sounds::powerup);
    t.Field("wallSliding", &Sounds::wallSliding);
    t.Field("heroDamage", &Sounds::heroDamage);
    t.Field("axeHit", &Sounds::axeHit);
    t.Field("levelUp", &Sounds::levelUp);
    t.Field("coin_get", &Sounds::coin_get);
    t.Field("axeThrow", &Sounds::axeThrow);
    t.Field("brickBreak", &Sounds::brickBreak);
    t.Field("jump", &Sounds::jump);
    t.Field("crumbles", &Sounds::crumbles);
    t.Field("coinsEmission", &Sounds::coinsEmission);
    t.Field("plantAttack", &Sounds::plantAttack);
    t.Field("arrowLaunch", &Sounds::arrowLaunch);
    t.Field("levelComplete", &Sounds::levelComplete);
    t.Field("levelFailed", &Sounds::levelFailed);
    t.Field("buttonClick", &Sounds::buttonClick);
    t.Field("airJump", &Sounds::airJump);
    t.Field("bonusBlock", &Sounds::bonusBlock);
    t.Field("windowOpen", &Sounds::windowOpen);
    t.Field("windowClose", &Sounds::windowClose);
    t.Field("enemyHurt", &Sounds::enemyHurt);
    t.Field("enemyDeath", &Sounds::enemyDeath);
}

Sounds* Sounds::Ensure() {
    if (instance) return instance;
    engine::World* w = engine::World::Current();
    if (!w || !engine::Templates::Exists(kTemplate)) return nullptr;
    try {
        engine::Object* o = w->Instantiate(engine::TemplateRef{kTemplate});
        // The bank must outlive whichever scene happened to need it first.
        w->DontDestroyOnLoad(o);
        // Without the component no Awake registers a bank, so this is logged and the null instance
        // is returned.
        if (!o->GetComponent<Sounds>()) engine::Log(std::string(kTemplate) + ": no Sounds component");
    } catch (const engine::LoadError& e) {
        engine::Log(e.what());
    }
    return instance;
}

void Sounds::Awake() {
    // The first bank wins; one that wakes later leaves the registration alone.
    if (!instance) instance.Set(*this);
}

void Sounds::OnDestroy() {
    instance.Clear(*this);
}

const Sound& Sounds::Pick(const std::vector<Sound>& list) {
    // Static because a reference to it is returned and must outlive the call.
    static const Sound none;
    return list.empty() ? none : engine::Random::Element(list);
}

void Sounds::PlayButtonSound() {
    if (instance) SoundPlayer::PlaySound(instance->ButtonClick());
}

} // namespace game
