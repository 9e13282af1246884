/*
 * Connects the level's events to the HUD, the windows, the message line and the curtain. Awake
 * creates the windows and curtain from their templates and registers the HUD as the shared
 * instance. Pausing hides the canvases, while the end of a level only stops their touches, and
 * both let go of held buttons. The quit overlay can come up in either state, so its handler saves
 * what it changes and puts that back afterwards. Calls for parts that are not there do nothing.
 */
#include "game/ui/IngameUI.hpp"

#include <string>

#include "engine/core/Object.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/Configuration.hpp"
#include "game/core/DataManager.hpp"
#include "game/core/Localizator.hpp"
#include "game/core/PlayerData.hpp"
#include "game/core/QuitOverlay.hpp"
#include "game/core/Utils.hpp"
#include "game/hero/TouchInput.hpp"
#include "game/hero/VirtualButton.hpp"
#include "game/sound/Sounds.hpp"
#include "game/ui/Curtain.hpp"
#include "game/ui/ExpaBar.hpp"
#include "game/ui/Lifebar.hpp"
#include "game/ui/LevelControl.hpp"
#include "game/ui/Messanger.hpp"
#include "game/ui/UIWindow.hpp"
#include "game/ui/UIWindowLevelPlay.hpp"
#include "game/ui/UIWindowOptions.hpp"
#include "game/ui/WindowsUI.hpp"

namespace game {

SB_COMPONENT(IngameUI) {
    t.Field("avatar", &IngameUI::avatar);
    t.Field("heroHead", &IngameUI::heroHead);
    t.Field("lifeBar", &IngameUI::lifeBar);
    t.Field("expaBar", &IngameUI::expaBar);
    t.Field("labelCoins", &IngameUI::labelCoins);
    t.Field("labelProjectiles", &IngameUI::labelProjectiles);
    t.Field("buttonPause", &IngameUI::buttonPause);
    t.Field("windowsUI", &IngameUI::windowsUI);
    t.Field("messanger", &IngameUI::messanger);
    t.Field("curtainPrefab", &IngameUI::curtainPrefab);
    t.Method("OnButtonPause", &IngameUI::OnButtonPause);
}

std::string IngameUI::levelTitle() {
    const Localizator* loc = DataManager::Localizator();
    std::string title = loc ? loc->GetString("level") : std::string(Localizator::kMissing);
    engine::World* w = engine::World::Current();
    return title + " " + (w ? w->ActiveSceneName() : std::string());
}

engine::Canvas* IngameUI::HudCanvas() const {
    return GetComponent<engine::Canvas>();
}

void IngameUI::Awake() {
    // Unconditional, so the newest HUD takes over from an older one.
    Instance.Set(*this);
    UIWindowOptions::ApplyStoredSettings();
    // The hook holds a handle instead of a bare pointer, so a call after the HUD has gone finds
    // nothing and does no work.
    QuitOverlay::PauseScene(world()) = [self = engine::Handle<IngameUI>(this)](bool paused) {
        if (IngameUI* hud = self.Get()) hud->OverlayPaused(paused);
    };
    if (!windowsUI.empty()) {
        // The windows are a canvas of their own above the HUD, so hiding the HUD keeps them.
        if (engine::Object* made = world().Instantiate(windowsUI, nullptr)) {
            if (auto* w = made->GetComponent<WindowsUI>()) {
                w->hud = this;
                windows_ = w;
            }
        }
    }
    if (!curtainPrefab.empty())
        if (engine::Object* made = world().Instantiate(curtainPrefab, nullptr)) curtain_ = made->GetComponent<Curtain>();
    // Pausing stays off until OnLevelStart turns it on.
    if (auto* b = buttonPause.Get()) b->SetInteractable(false);
}

void IngameUI::Start() {
    ShowHero();
}

void IngameUI::OnDestroy() {
    // A HUD that has already been replaced must not remove its successor's registration or pause
    // hook.
    if (Instance == this) {
        Instance.Clear(*this);
        QuitOverlay::PauseScene(world()) = nullptr;
    }
}

void IngameUI::ShowHero() {
    const Configuration* config = DataManager::GetConguration();
    const PlayerData* profile = DataManager::PlayerData();
    // An empty hero list is ruled out before GetHero is asked for an entry.
    if (!config || !profile || config->playerHeroes.empty()) return;
    const Hero& hero = config->GetHero(profile->heroId);
    if (auto* i = avatar.Get(); i && !hero.avatar.empty()) {
        i->SetSprite(engine::AssetRef<engine::Sprite>(hero.avatar));
        // The size follows the new sprite, as heroes' pictures may differ in size from the
        // authored one.
        i->SetNativeSize();
    }
    if (auto* i = heroHead.Get(); i && !hero.head.empty()) {
        i->SetSprite(engine::AssetRef<engine::Sprite>(hero.head));
        i->SetNativeSize();
    }
}

engine::Canvas* IngameUI::TouchCanvas() const {
    // The touch buttons may be a canvas of their own beside the HUD; they follow the HUD's switches.
    TouchInput* touch = TouchInput::Instance;
    if (!touch) return nullptr;
    auto* c = touch->object().GetComponent<engine::Canvas>();
    // Only a separate root canvas is returned. When the touch controls share the HUD's canvas the
    // result is null, and switching the HUD covers them.
    return c && c != HudCanvas() && c->IsRoot() ? c : nullptr;
}

// Lets go of every button and pad under both canvases. A finger still down when touches are cut
// off may send no release, which would leave the hero running or a button looking pressed.
void IngameUI::ReleaseHeldButtons() {
    std::vector<engine::Button*> buttons;
    object().GetComponentsInChildren(buttons, true);
    if (engine::Canvas* touch = TouchCanvas()) touch->object().GetComponentsInChildren(buttons, true);
    for (auto* b : buttons) b->ReleaseAll();
    std::vector<VirtualButton*> pads;
    object().GetComponentsInChildren(pads, true);
    if (engine::Canvas* touch = TouchCanvas()) touch->object().GetComponentsInChildren(pads, true);
    for (auto* v : pads)
        if (v->Hold()) v->OnUp();
}

// Shows or hides the HUD and the touch buttons together. SetTouchRouting is the milder switch: the
// canvases stay visible and only stop taking touches.
void IngameUI::SetCanvas(bool on) {
    if (auto* c = HudCanvas()) c->SetEnabled(on);
    if (auto* c = TouchCanvas()) c->SetEnabled(on);
    ReleaseHeldButtons();
}

void IngameUI::SetTouchRouting(bool on) {
    if (auto* c = HudCanvas()) c->SetHitTesting(on);
    if (auto* c = TouchCanvas()) c->SetHitTesting(on);
    ReleaseHeldButtons();
}

void IngameUI::OnButtonPause() {
    Sounds::PlayButtonSound();
    // The HUD goes away before the pause window is asked for, so its buttons cannot be pressed
    // behind the window.
    PauseGame();
    if (auto* w = windows_.Get()) w->SetPause();
    LevelControl::Paused(true);
}

void IngameUI::PauseGame() {
    SetCanvas(false);
}

void IngameUI::ResumeGame() {
    SetCanvas(true);
}

void IngameUI::OverlayPaused(bool paused) {
    WindowsUI* w = windows_.Get();
    engine::Canvas* hud = HudCanvas();
    engine::Canvas* windowsCanvas = w ? w->HitTester() : nullptr;
    if (paused) {
        // A second pause would save the already frozen state over the real one, and resuming would
        // then leave the game at time scale 0.
        if (overlay_.taken) return;
        overlay_.taken = true;
        // The state is read before anything below changes it; these values are what the resume
        // branch restores.
        overlay_.canvas = hud && hud->enabled();
        overlay_.routing = hud && hud->HitTesting();
        overlay_.windowsActive = w && w->object().activeSelf();
        overlay_.windowsRouting = windowsCanvas && windowsCanvas->HitTesting();
        overlay_.timeScale = engine::Time::Scale();
        LevelControl::Paused(true);
        engine::Time::SetScale(0);
        SetCanvas(false);
        // The windows stay visible under the overlay but must not react to touches meant for it.
        if (windowsCanvas) windowsCanvas->SetHitTesting(false);
        return;
    }
    // A resume without a matching pause has no saved state to restore.
    if (!overlay_.taken) return;
    overlay_.taken = false;
    // Back to play only when play was running; over a window everything stays as it was.
    if (overlay_.timeScale > 0) LevelControl::Paused(false);
    // With 1 saved, play runs on; with 0 saved because a window had stopped time, it stays stopped
    // and the HUD stays as hidden as it was.
    engine::Time::SetScale(overlay_.timeScale);
    SetCanvas(overlay_.canvas);
    // Routing is restored apart from visibility: after a failed level the HUD is visible yet takes
    // no touches, and has to come back that way.
    if (hud) hud->SetHitTesting(overlay_.routing);
    if (windowsCanvas) windowsCanvas->SetHitTesting(overlay_.windowsRouting);
}

void IngameUI::OnLevelStart() {
    if (auto* m = messanger.Get()) m->Print(levelTitle());
    if (auto* b = buttonPause.Get()) b->SetInteractable(true);
}

void IngameUI::OnLevelFailed() {
    // The HUD stays on screen behind the window but no longer takes input; OnLevelContinue
    // reverses this.
    SetTouchRouting(false);
    if (auto* w = windows_.Get()) w->SetLevelFailed();
}

void IngameUI::OnLevelContinue() {
    SetTouchRouting(true);
}

void IngameUI::OnLevelCompleted(int world, int level) {
    SetTouchRouting(false);
    if (auto* w = windows_.Get()) w->SetLevelCompleted(world, level);
}

void IngameUI::SetOverlapMessanger() {
    Messanger* m = messanger.Get();
    WindowsUI* w = windows_.Get();
    if (!m || !w) return;
    // The message line moves with its parent when it has one, so whatever surrounds the text comes
    // along.
    engine::Object* holder = m->object().Parent() ? m->object().Parent() : &m->object();
    // Under the windows' object the messages no longer depend on the HUD's canvas, which is
    // switched off during a pause.
    holder->SetParent(&w->object(), false);
    holder->SetAsLastSibling();
}

void IngameUI::SetCoins(int coins) {
    if (auto* t = labelCoins.Get()) t->SetText(Utils::FormatNumber(coins, ","));
}

void IngameUI::SetProjectiles(int count) {
    if (auto* t = labelProjectiles.Get()) t->SetText(std::to_string(count));
}

void IngameUI::HealthChanged(const Health& health) {
    if (auto* bar = lifeBar.Get()) bar->Change(health);
}

void IngameUI::ExperienceChanged(int points) {
    // The bar expects points within the current level, not the profile's total.
    if (auto* bar = expaBar.Get()) bar->Change(static_cast<float>(points));
}

void IngameUI::Message(const std::string& key) {
    const Localizator* loc = DataManager::Localizator();
    // Without a localizator the key itself is shown, so the message is not lost.
    if (auto* m = messanger.Get()) m->Print(loc ? loc->GetString(key) : key);
}

void IngameUI::Print(const std::string& text) {
    if (auto* m = messanger.Get()) m->Print(text);
}

void IngameUI::AllowLoadScores(bool allow) {
    if (auto* w = windows_.Get())
        if (auto* done = w->windowLevelCompleted.Get()) done->allowLoadScores = allow;
}

void IngameUI::LoadScores() {
    if (auto* w = windows_.Get())
        if (auto* done = w->windowLevelCompleted.Get()) done->LoadScores();
}

// Returns false when there is no curtain; done is not called then, so the caller has to carry on
// by itself.
bool IngameUI::Fade(bool out, float seconds, std::function<void()> done) {
    Curtain* c = curtain_.Get();
    if (!c) return false;
    // Fading out takes alpha from 0 to 1 and leaves the curtain covering the screen; fading in
    // goes from 1 to 0 and then disables it, so a transparent image does not linger over the
    // scene.
    c->Fade(out ? 0.f : 1.f, out ? 1.f : 0.f, seconds, out ? Curtain::After::NOTHING : Curtain::After::DISABLE,
            std::move(done));
    return true;
}

} // namespace game
