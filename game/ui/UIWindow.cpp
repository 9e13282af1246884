/*
 * Scales a window between its closed and open size and keeps its buttons off meanwhile. Open and
 * Close run their hook, move the focus scope and cancel a running animation, then start
 * TweenScale, or go straight to the end state when not animated or not active in the hierarchy.
 * TweenScale finishes the job at its last step: buttons on after opening, deactivation and the
 * callback after closing.
 */
#include "game/ui/UIWindow.hpp"

#include "engine/core/Maths.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/sound/SoundPlayer.hpp"
#include "game/sound/Sounds.hpp"
#include "game/ui/Easing.hpp"

namespace game {

SB_COMPONENT(UIWindow) {
    t.Field("id", &UIWindow::id);
    t.Field("scaleClosed", &UIWindow::scaleClosed);
    t.Field("scaleOpenned", &UIWindow::scaleOpenned);
    t.Field("tweenDuration", &UIWindow::tweenDuration);
    t.Field("buttons", &UIWindow::buttons);
    t.Method("OnButtonClose", &UIWindow::OnButtonClose);
}

void UIWindow::Open(bool animated) {
    OnOpen();
    engine::UiSystem::Of(world()).PushFocusScope(object());
    ButtonsEnabled(!animated);
    ++generation_;
    if (tweenRoutine_) StopRoutine(tweenRoutine_), tweenRoutine_ = 0;
    object().SetActive(true);
    if (animated && object().activeInHierarchy()) {
        SetScale(scaleClosed);
        if (Sounds::instance) SoundPlayer::PlaySound(Sounds::instance->windowOpen);
        tweenRoutine_ = StartRoutine(TweenScale(scaleClosed, scaleOpenned, true, {}));
    } else {
        SetScale(scaleOpenned);
        ButtonsEnabled(true);
    }
}

// An Open or a second Close before the animation ends drops this onCloseEnd, because the routine
// holding it never reaches its last step.
void UIWindow::Close(bool animated, std::function<void()> onCloseEnd) {
    OnClose();
    engine::UiSystem::Of(world()).PopFocusScope(object());
    ButtonsEnabled(false);
    ++generation_;
    if (tweenRoutine_) StopRoutine(tweenRoutine_), tweenRoutine_ = 0;
    if (animated && object().activeInHierarchy()) {
        if (Sounds::instance) SoundPlayer::PlaySound(Sounds::instance->windowClose);
        tweenRoutine_ = StartRoutine(TweenScale(scaleOpenned, scaleClosed, false, std::move(onCloseEnd)));
        return;
    }
    object().SetActive(false);
    if (onCloseEnd) onCloseEnd();
}

void UIWindow::ButtonsEnabled(bool enabled) {
    for (auto& b : buttons)
        if (engine::Button* button = b.Get()) button->SetInteractable(enabled);
}

void UIWindow::SetScale(float s) {
    object().SetLocalScale({s, s});
}

void UIWindow::OnButtonClose() {
    if (onButtonClose) onButtonClose();
}

engine::Routine UIWindow::TweenScale(float sa, float sb, bool open, std::function<void()> onCloseEnd) {
    const unsigned mine = generation_;
    float elapsed = 0, t = 0;
    SetScale(sa);
    while (t < 1) {
        co_await engine::NextFrame();
        if (mine != generation_) co_return;
        elapsed += engine::Time::UnscaledDelta();
        // With a duration of 0.5 and 0.125 s elapsed, t is 0.25. A duration of zero or less gives
        // 1, so the loop ends on its first frame.
        t = engine::Mathf::Clamp01(tweenDuration > 0 ? elapsed / tweenDuration : 1);
        SetScale(Easing::Lerp(sa, sb, Easing::BackInOrOut(t, !open)));
    }
    // Cleared before the callback, so a callback that opens the window again does not stop the
    // routine it is called from.
    tweenRoutine_ = 0;
    if (open) {
        ButtonsEnabled(true);
    } else {
        object().SetActive(false);
        if (onCloseEnd) onCloseEnd();
    }
}

} // namespace game
