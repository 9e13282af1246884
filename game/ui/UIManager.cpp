#include "game/ui/UIManager.hpp"

#include "engine/core/Object.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Canvas.hpp"
#include "game/sound/Sounds.hpp"
#include "game/ui/Curtain.hpp"
#include "game/ui/UIWindow.hpp"
#include "game/ui/UIWindowOptions.hpp"

namespace game {

SB_COMPONENT(UIManager) {
    t.Field("curtain", &UIManager::curtain);
    t.Field("fadeDuration", &UIManager::fadeDuration);
    t.Field("windows", &UIManager::windows);
    t.Field("windowOptionsPrefab", &UIManager::windowOptionsPrefab);
    t.Method("OpenOptionsWindow", &UIManager::OpenOptionsWindow);
    t.Method("OpenWindow2", &UIManager::OpenWindow2);
    t.Method("CloseWindow", &UIManager::CloseWindow);
}

void UIManager::Awake() {
    Instance.Set(*this);
    // A window whose close button asks the window itself (one made for the map and the levels
    // alike) closes through this controller.
    for (const auto& handle : windows)
        if (UIWindow* w = handle.Get(); w && !w->onButtonClose) w->onButtonClose = [this, id = w->id] { CloseWindow(id); };
    UIWindowOptions::ApplyStoredSettings();
    if (Curtain* c = curtain.Get()) {
        // No touches while the map fades in.
        InputEnabled(false);
        c->object().SetAsLastSibling();
        c->Fade(1, 0, fadeDuration, Curtain::After::DISABLE, [this, life = LifeToken()] {
            if (!life.expired()) InputEnabled(true);
        });
    }
}

void UIManager::OnDestroy() {
    Instance.Clear(*this);
}

UIWindow* UIManager::FindWindow(const std::string& windowId) const {
    for (auto it = windows.rbegin(); it != windows.rend(); ++it)
        if (UIWindow* w = it->Get(); w && w->id == windowId) return w;
    return nullptr;
}

UIWindow* UIManager::OpenWindow(const std::string& windowId) {
    UIWindow* w = FindWindow(windowId);
    if (!w || w == activeWindow.Get()) return nullptr;
    if (UIWindow* open = activeWindow.Get()) open->Close(false);
    w->Open(true);
    Sounds::PlayButtonSound();
    LevelSignsInputEnabled(false);
    activeWindow = w;
    return w;
}

void UIManager::CloseWindow(const std::string& windowId) {
    Sounds::PlayButtonSound();
    UIWindow* w = FindWindow(windowId);
    if (!w) return;
    if (w != activeWindow.Get()) {
        w->Close(true);
        return;
    }
    activeWindow = {};
    w->Close(true, [this, life = LifeToken()] {
        // Another window may have opened while this one was closing: its signs stay off.
        if (!life.expired() && !activeWindow) LevelSignsInputEnabled(true);
    });
}

void UIManager::OpenOptionsWindow() {
    if (!optionsWindow && !windowOptionsPrefab.empty()) {
        if (engine::Object* made = world().Instantiate(windowOptionsPrefab, &object())) {
            made->SetActive(false);
            if (UIWindow* w = made->GetComponent<UIWindow>()) {
                w->onButtonClose = [this, id = w->id] { CloseWindow(id); };
                windows.emplace_back(w);
                optionsWindow = w;
            }
        }
    }
    if (UIWindow* w = optionsWindow.Get())
        OpenWindow(w->id);
    else
        Sounds::PlayButtonSound();
}

void UIManager::LevelSignsInputEnabled(bool enabled) {
    signsInput = enabled;
    if (levelSignsInput) levelSignsInput(enabled);
}

void UIManager::InputEnabled(bool enabled) {
    if (auto* c = GetComponent<engine::Canvas>()) c->SetHitTesting(enabled);
}

} // namespace game
