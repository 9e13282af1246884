/*
 * Carries a short notice from pop-up to removal. Print fills the label and starts Life, which
 * scales the object up, waits, fades the label and destroys the object, while Update moves it
 * independently of those stages. Only Print starts Life, so a notice has to be printed once in
 * order to remove itself.
 */
#include "game/ui/OneShotMessager.hpp"

#include "engine/core/Maths.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/ui/Easing.hpp"

namespace game {

SB_COMPONENT(OneShotMessager) {
    t.Field("text", &OneShotMessager::text);
    t.Field("speed", &OneShotMessager::speed);
    t.Field("lifeTime", &OneShotMessager::lifeTime);
    t.Field("fadeoutDuration", &OneShotMessager::fadeoutDuration);
    t.Field("scaleClosed", &OneShotMessager::scaleClosed);
    t.Field("upscaleDuration", &OneShotMessager::upscaleDuration);
}

void OneShotMessager::Print(const std::string& message, const std::string& font) {
    if (auto* t = text.Get()) {
        t->SetText(message);
        if (!font.empty()) t->font = engine::AssetRef<engine::Font>(font);
    }
    StartRoutine(Life());
}

void OneShotMessager::Update() {
    if (auto* r = GetComponent<engine::RectTransform>()) r->anchoredPosition.y += speed * engine::Time::Delta();
}

engine::Routine OneShotMessager::Life() {
    float elapsed = 0, t = 0;
    // Set before the first wait, so the growth starts from the closed scale.
    object().SetLocalScale({scaleClosed, scaleClosed});
    while (t < 1) {
        co_await engine::NextFrame();
        elapsed += engine::Time::Delta();
        t = engine::Mathf::Clamp01(upscaleDuration > 0 ? elapsed / upscaleDuration : 1);
        const float s = Easing::Lerp(scaleClosed, 1, Easing::BackInOrOut(t, false));
        object().SetLocalScale({s, s});
    }
    co_await engine::WaitSeconds(lifeTime);
    engine::Text* label = text.Get();
    // The starting colours are read once and every step scales from them: an outline alpha of 0.5
    // is 0.25 halfway through. Scaling the current alpha each frame would compound and fade too
    // fast.
    const engine::Color c0 = label ? label->color : engine::Color::White();
    const engine::Color o0 = label ? label->outlineColor : engine::Color::Black();
    const engine::Color s0 = label ? label->shadowColor : engine::Color::Black();
    elapsed = 0;
    t = 0;
    while (t < 1) {
        co_await engine::NextFrame();
        elapsed += engine::Time::Delta();
        t = engine::Mathf::Clamp01(fadeoutDuration > 0 ? elapsed / fadeoutDuration : 1);
        // Fetched again after each wait because the label may have gone meanwhile; the fade then
        // just runs out its time.
        if ((label = text.Get())) {
            label->color.a = c0.a * (1 - t);
            label->outlineColor.a = o0.a * (1 - t);
            label->shadowColor.a = s0.a * (1 - t);
        }
    }
    world().Destroy(&object());
}

} // namespace game
