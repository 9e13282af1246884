/*
 * Shows messages in a strip and stacks copies of that strip while it is busy. Print takes one of
 * three routes: extend a strip that already shows the text, use this strip if idle, or instantiate
 * a copy. Tween then carries the strip through its states: it slides in, holds, starts itself
 * again in reverse, and ends by hiding the strip or destroying the copy. The stack shares `last`,
 * which decides where the next copy goes.
 */
#include "game/ui/Messanger.hpp"

#include "engine/core/Maths.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/DataManager.hpp"
#include "game/core/Localizator.hpp"
#include "game/ui/OneShotMessager.hpp"

namespace game {

SB_COMPONENT(Messanger) {
    t.Field("text", &Messanger::text);
    t.Field("posShow", &Messanger::posShow);
    t.Field("posHidden", &Messanger::posHidden);
    t.Field("paddingBetween", &Messanger::paddingBetween);
    t.Field("timeShow", &Messanger::timeShow);
    t.Field("tweenDuration", &Messanger::tweenDuration);
    t.Field("oneShotPrefab", &Messanger::oneShotPrefab);
    t.Field("oneShotDelayTime", &Messanger::oneShotDelayTime);
}

void Messanger::Awake() {
    SetPosition(posHidden);
    if (auto* t = text.Get()) defaultFont = t->font.path;
    // Print makes sure `last` is set before it instantiates, so a copy waking up then finds it set
    // and skips the deactivation below.
    isCopy = last != nullptr;
    if (Localizator* loc = DataManager::Localizator()) {
        subscribedTo = loc;
        subscription = loc->Subscribe([this] { CheckSpecificFont(); });
    }
    if (!isCopy) {
        CheckSpecificFont();
        object().SetActive(false);
    }
}

void Messanger::Start() {}

void Messanger::OnDestroy() {
    last.Clear(*this);
    // The subscription number belongs to the localizator that issued it, so it is given back only
    // if that one is still current.
    if (Localizator* loc = DataManager::Localizator(); loc && loc == subscribedTo && subscription)
        loc->Unsubscribe(subscription);
}

void Messanger::CheckSpecificFont() {
    auto* t = text.Get();
    if (!t) return;
    const Localizator* loc = DataManager::Localizator();
    std::string font = loc ? loc->GetSpecificFont() : std::string();
    if (font.empty()) font = defaultFont;
    if (t->font.path != font) t->font = engine::AssetRef<engine::Font>(font);
}

void Messanger::SetPosition(engine::Vec2 p) {
    if (auto* r = GetComponent<engine::RectTransform>()) r->anchoredPosition = p;
}

void Messanger::SetMessage(const std::string& message) {
    if (auto* t = text.Get()) t->SetText(message);
}

Messanger* Messanger::Showing(const std::string& message) const {
    // The parent test keeps strips under other parents out of the match.
    for (Messanger* m : world().FindObjectsOfType<Messanger>())
        if (m->state == 1 && m->object().Parent() == object().Parent())
            if (const engine::Text* t = m->text.Get(); t && t->text == message) return m;
    return nullptr;
}

void Messanger::Print(const std::string& message) {
    if (Messanger* same = Showing(message)) {
        // Restarts the hold loop in that strip's Tween: with timeShow 3, a repeat 2 seconds into
        // the hold makes it 5 in all. During the slide-in it changes nothing, since Tween zeroes
        // `held` before holding.
        same->held = 0;
        return;
    }
    if (state == 0) {
        object().SetActive(true);
        SetMessage(message);
        state = 1;
        StartRoutine(Tween(posHidden, posShow, false));
        return;
    }
    // The idle route above does not set `last`, so the first copy is measured from this strip.
    if (!last) last.Set(*this);
    Messanger* below = last;
    engine::Object* made = world().Instantiate(object(), object().Parent(), true);
    Messanger* copy = made ? made->GetComponent<Messanger>() : nullptr;
    if (!copy) return;
    copy->isCopy = true;
    copy->state = 0;
    // Measured from the last strip, not this one: with 100 here and a padding of 2, copies land at
    // 102, then 104.
    copy->posShow.y = below->posShow.y + paddingBetween;
    copy->PrintInSubmission(message);
}

void Messanger::PrintInSubmission(const std::string& message) {
    object().SetActive(true);
    SetMessage(message);
    last.Set(*this);
    state = 1;
    SetPosition(posHidden);
    StartRoutine(Tween(posHidden, posShow, true));
}

engine::Routine Messanger::Tween(engine::Vec2 pos0, engine::Vec2 pos1, bool destroyOnDone) {
    float elapsed = 0, t = 0;
    while (t < 1) {
        elapsed += engine::Time::UnscaledDelta();
        // A duration of 0 jumps straight to the end position.
        t = engine::Mathf::Clamp01(tweenDuration > 0 ? elapsed / tweenDuration : 1);
        SetPosition({pos0.x + (pos1.x - pos0.x) * t, pos0.y + (pos1.y - pos0.y) * t});
        co_await engine::NextFrame();
    }
    // State 1 here means the slide-in has just ended; state 2 means the slide-out has, and the
    // code falls through to the clean-up.
    if (state == 1) {
        held = 0;
        while (held < timeShow) {
            held += engine::Time::UnscaledDelta();
            if (held >= timeShow) break;
            co_await engine::NextFrame();
        }
        // Must change before the reverse Tween starts, or that one would hold again instead of
        // finishing. It also takes the strip out of what Showing can match.
        state = 2;
        StartRoutine(Tween(pos1, pos0, destroyOnDone));
        co_return;
    }
    if (destroyOnDone) {
        world().Destroy(&object());
    } else {
        // Idle again, so the next Print can reuse this strip instead of making a copy.
        state = 0;
        object().SetActive(false);
    }
}

void Messanger::OneShotPrint(const std::string& message) {
    if (oneShotPrefab.empty()) return;
    const double now = engine::Time::UnscaledNow();
    if (now - lastCallOneShotTime <= oneShotDelayTime) return;
    engine::Object* made = world().Instantiate(oneShotPrefab, object().Parent());
    if (!made) return;
    // Recorded only once a notice exists, so a failed instantiation does not use up the delay.
    lastCallOneShotTime = now;
    if (auto* notice = made->GetComponent<OneShotMessager>()) {
        auto* t = text.Get();
        notice->Print(message, t ? t->font.path : std::string());
    }
}

} // namespace game
