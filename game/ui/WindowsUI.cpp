/*
 * Runs the in-level windows around activeWindow, the one now on show. Activate raises a window
 * together with the dimming layer; resuming or being reborn goes through CloseAndPlay, whose close
 * callback runs BackToPlay and then the caller's follow-up. Options and information take the pause
 * window's place while the dimming layer stays as it is, and hand it back on closing. A full
 * restart, the map and the next level leave through LevelControl instead, without closing the
 * window first.
 */
#include "game/ui/WindowsUI.hpp"

#include "engine/app/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Canvas.hpp"
#include "game/core/Configuration.hpp"
#include "game/core/DataManager.hpp"
#include "game/core/Localizator.hpp"
#include "game/core/LocalizedText.hpp"
#include "game/core/Utils.hpp"
#include "game/sound/Sounds.hpp"
#include "game/ui/IngameUI.hpp"
#include "game/ui/LevelControl.hpp"
#include "game/ui/RewardedVideo.hpp"
#include "game/ui/SubstrateCurtain.hpp"
#include "game/ui/UIWindow.hpp"
#include "game/ui/UIWindowLevelFailed.hpp"
#include "game/ui/UIWindowLevelPlay.hpp"

namespace game {

SB_COMPONENT(WindowsUI) {
    t.Field("curtainAlpha", &WindowsUI::curtainAlpha);
    t.Field("substrateCurtain", &WindowsUI::substrateCurtain);
    t.Field("titleSubstrate", &WindowsUI::titleSubstrate);
    t.Field("title", &WindowsUI::title);
    t.Field("windowPause", &WindowsUI::windowPause);
    t.Field("windowLevelFailed", &WindowsUI::windowLevelFailed);
    t.Field("windowLevelCompleted", &WindowsUI::windowLevelCompleted);
    t.Field("windowOptionsPrefab", &WindowsUI::windowOptionsPrefab);
    t.Field("keyOptions", &WindowsUI::keyOptions);
    t.Field("windowInfoPrefab", &WindowsUI::windowInfoPrefab);
    t.Method("OnButtonResume", &WindowsUI::OnButtonResume);
    t.Method("OnButtonRestart", &WindowsUI::OnButtonRestart);
    t.Method("OnButtonOptions", &WindowsUI::OnButtonOptions);
    t.Method("OnOptionsClosed", &WindowsUI::OnOptionsClosed);
    t.Method("OnButtonInfo", &WindowsUI::OnButtonInfo);
    t.Method("OnInfoClosed", &WindowsUI::OnInfoClosed);
    t.Method("OnButtonExitToMenu", &WindowsUI::OnButtonExitToMenu);
    t.Method("OnButtonWatchAdLevelFailed", &WindowsUI::OnButtonWatchAdLevelFailed);
    t.Method("OnButtonLevelComptetedContinue", &WindowsUI::OnButtonLevelComptetedContinue);
}

void WindowsUI::Awake() {
    if (Localizator* loc = DataManager::Localizator()) {
        // The localizator is remembered along with the id, because the id means something only to
        // the one that issued it.
        languageSubscription_ = loc->Subscribe([this] { RefreshTitle(); });
        subscribedTo_ = loc;
    }
    // Hidden until a window is shown.
    object().SetActive(false);
}

void WindowsUI::OnDestroy() {
    Localizator* loc = DataManager::Localizator();
    // Compared by address only: subscribedTo_ is never dereferenced, as it may point at a
    // localizator that has since been replaced.
    if (loc && loc == subscribedTo_ && languageSubscription_) loc->Unsubscribe(languageSubscription_);
}

void WindowsUI::RefreshTitle() {
    UIWindow* w = activeWindow.Get();
    // The other windows hide the title strip, so a language switch must not bring it back over
    // them.
    if (!w || (w != windowPause.Get() && w != windowOptions.Get())) return;
    const Localizator* loc = DataManager::Localizator();
    if (w == windowOptions.Get())
        ShowTitle(true, loc ? loc->GetString(keyOptions) : keyOptions);
    else
        ShowTitle(true, IngameUI::levelTitle());
}

engine::Canvas* WindowsUI::HitTester() {
    return GetComponent<engine::Canvas>();
}

void WindowsUI::ShowTitle(bool show, const std::string& text) {
    if (auto* strip = titleSubstrate.Get()) strip->SetActive(show);
    // Hiding leaves the old text in place, which is why callers pass an empty string then.
    if (show)
        if (auto* t = title.Get()) t->SetTextDirect(text);
}

void WindowsUI::FadeSubstrate(float a0, float a1, float duration) {
    if (auto* s = substrateCurtain.Get()) s->Fading(a0, a1, duration);
}

// A null window changes nothing. Hit testing is switched on here because the ad button may have
// left it off for an earlier window.
void WindowsUI::Activate(UIWindow* window) {
    if (!window) return;
    object().SetActive(true);
    if (auto* c = HitTester()) c->SetHitTesting(true);
    FadeSubstrate(0, curtainAlpha, window->tweenDuration);
    window->Open(true);
    activeWindow = window;
}

void WindowsUI::SetPause() {
    Activate(windowPause.Get());
    ShowTitle(true, IngameUI::levelTitle());
}

void WindowsUI::SetLevelFailed() {
    Activate(windowLevelFailed.Get());
    ShowTitle(false, {});
}

void WindowsUI::SetLevelCompleted(int world, int level) {
    UIWindowLevelPlay* w = windowLevelCompleted.Get();
    Activate(w);
    // Without a configuration the window still opens, only without its data.
    if (w)
        if (const Configuration* c = DataManager::GetConguration()) w->SetData(world, level, *c, false);
    ShowTitle(false, {});
}

// The follow-up runs last, when the HUD has resumed, this object is inactive and the pause is
// lifted, so a rebirth acts on a running game.
void WindowsUI::BackToPlay(const std::function<void()>& then) {
    activeWindow = {};
    if (hud) {
        hud->ResumeGame();
        hud->OnLevelContinue();
    }
    object().SetActive(false);
    LevelControl::Paused(false);
    if (then) then();
}

void WindowsUI::CloseAndPlay(std::function<void()> then) {
    UIWindow* w = activeWindow.Get();
    // With no window to animate, play resumes at once.
    if (!w) {
        BackToPlay(then);
        return;
    }
    FadeSubstrate(curtainAlpha, 0, w->tweenDuration);
    // The callback may arrive after this object has been destroyed, so it carries a life token;
    // once that has expired, neither BackToPlay nor the follow-up runs.
    w->Close(true, [this, life = LifeToken(), then = std::move(then)] {
        if (!life.expired()) BackToPlay(then);
    });
}

void WindowsUI::OnButtonResume() {
    Sounds::PlayButtonSound();
    // Resume closes the pause window whatever was active before; if that handle is empty,
    // CloseAndPlay goes straight back to play.
    activeWindow = windowPause;
    CloseAndPlay({});
}

void WindowsUI::OnButtonRestart(bool atCheckpoint) {
    Sounds::PlayButtonSound();
    // Asked for a checkpoint when none exists, the button falls through to a full restart.
    if (atCheckpoint && LevelControl::CheckpointExists()) {
        CloseAndPlay([] { LevelControl::RebornAtCheckpoint(); });
        return;
    }
    // The window stays up here, so its buttons are disabled to keep a second press from asking
    // again.
    if (auto* w = activeWindow.Get()) w->ButtonsEnabled(false);
    LevelControl::Restart();
}

UIWindow* WindowsUI::MadeOnce(engine::Handle<UIWindow>& window, const engine::TemplateRef& prefab,
                              void (WindowsUI::*onClose)()) {
    // A window that is still alive is reused. With no template the result is null, which both
    // callers check before swapping windows.
    if (!window && !prefab.empty()) {
        if (engine::Object* made = world().Instantiate(prefab, &object())) {
            if (auto* w = made->GetComponent<UIWindow>()) {
                w->onButtonClose = [this, onClose] { (this->*onClose)(); };
                window = w;
            }
            made->SetActive(false);
        }
    }
    return window.Get();
}

void WindowsUI::ShowInsteadOfPause(UIWindow* window) {
    // Neither call takes the BackToPlay path, so the level stays paused during the swap.
    if (auto* pause = windowPause.Get()) pause->Close(false);
    window->Open(false);
    activeWindow = window;
}

void WindowsUI::OnButtonOptions() {
    UIWindow* options = MadeOnce(windowOptions, windowOptionsPrefab, &WindowsUI::OnOptionsClosed);
    Sounds::PlayButtonSound();
    if (!options) return;
    const Localizator* loc = DataManager::Localizator();
    // Without a localizator the key itself serves as the title.
    ShowTitle(true, loc ? loc->GetString(keyOptions) : keyOptions);
    ShowInsteadOfPause(options);
}

void WindowsUI::OnOptionsClosed() {
    Sounds::PlayButtonSound();
    ShowTitle(true, IngameUI::levelTitle());
    if (auto* options = windowOptions.Get()) options->Close(false);
    if (auto* pause = windowPause.Get()) {
        pause->Open(false);
        // Pointing activeWindow back at the pause window also makes RefreshTitle choose the
        // level's title again.
        activeWindow = pause;
    }
}

void WindowsUI::OnButtonInfo() {
    UIWindow* info = MadeOnce(windowInfo, windowInfoPrefab, &WindowsUI::OnInfoClosed);
    Sounds::PlayButtonSound();
    if (!info) return;
    // The window carries its own title (the tab's); the level's strip would sit over its tabs.
    ShowTitle(false, {});
    ShowInsteadOfPause(info);
}

void WindowsUI::OnInfoClosed() {
    Sounds::PlayButtonSound();
    if (auto* info = windowInfo.Get()) info->Close(false);
    if (auto* pause = windowPause.Get()) {
        pause->Open(false);
        activeWindow = pause;
    }
    // Brings back the strip that OnButtonInfo hid.
    ShowTitle(true, IngameUI::levelTitle());
}

void WindowsUI::OnButtonExitToMenu(bool levelCompleted) {
    Sounds::PlayButtonSound();
    // Leaving an unfinished level for the map works only on a normal level; on others the press
    // just clicks.
    if (!levelCompleted && !LevelControl::IsItNormalLevel()) return;
    if (auto* w = activeWindow.Get()) w->ButtonsEnabled(false);
    LevelControl::ReturnToMap(levelCompleted);
}

void WindowsUI::OnButtonLevelComptetedContinue() {
    Sounds::PlayButtonSound();
    if (auto* w = activeWindow.Get()) w->ButtonsEnabled(false);
    LevelControl::LoadNextLevel();
}

void WindowsUI::OnButtonWatchAdLevelFailed() {
    Sounds::PlayButtonSound();
    RewardedVideo& video = RewardedVideo::Current();
    if (!video.IsReady() || !video.show) return;
    // The ad button and all touches go off before the video is asked for, so it cannot be
    // requested twice. The second callback below gives touches back when no reward comes;
    // AfterVideoReward does so otherwise.
    if (auto* failed = windowLevelFailed.Get()) failed->WatchAdButtonEnabled(false);
    if (auto* c = HitTester()) c->SetHitTesting(false);
    auto life = LifeToken();
    video.show(
        [this, life] {
            // The reward can arrive after the windows have gone, so the routine needs this object
            // both alive and active.
            if (!life.expired() && object().activeInHierarchy()) StartRoutine(AfterVideoReward());
        },
        [this, life] {
            // Closed without a reward: the window stays usable.
            if (life.expired()) return;
            if (auto* c = HitTester()) c->SetHitTesting(true);
            if (auto* failed = windowLevelFailed.Get()) failed->VideoClosed();
        });
}

engine::Routine WindowsUI::AfterVideoReward() {
    // Nothing is counted or resumed until the application has focus, so play does not restart
    // unseen.
    co_await engine::WaitUntil([] { return engine::Application::HasFocus(); });
    RewardedVideo& video = RewardedVideo::Current();
    // With no time source the gap counts as huge, which takes the branch that clears the count.
    const double d = video.timeTracking ? video.timeTracking() : 1e9;
    const Configuration* c = DataManager::GetConguration();
    const double limit = c ? c->secondsBetweenAdReborn : 180;
    // Counts rewards that come close together. With a limit of 180 and views at 0, three values of
    // 60 in a row bring it to 3, which starts the failed window's timer and clears the count; a
    // value of 200 clears it straight away.
    if (d < limit) {
        engine::DebugLog(std::to_string(video.views));
        if (++video.views == 3) {
            if (auto* failed = windowLevelFailed.Get()) failed->ActivateTimer();
            video.views = 0;
        }
    } else {
        video.views = 0;
    }
    if (auto* hit = HitTester()) hit->SetHitTesting(true);
    CloseAndPlay([] { LevelControl::RebornAtTheNearestPoint(); });
}

} // namespace game
