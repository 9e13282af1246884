/*
 * Drives a map screen: its windows, profile counters and touch switches. Awake wires the close
 * buttons, the level-up handler and the opening fade, and Start fills the counters from the
 * profile. Windows are reached by id through FindWindow, and OpenWindow and CloseWindow share
 * `activeWindow` to decide what else has to close and when the level signs wake. The fade and
 * window-close callbacks can finish after this object is gone, so they check a life token first.
 */
#include "game/ui/UIManager.hpp"

#include "engine/core/Object.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/Configuration.hpp"
#include "game/core/DataManager.hpp"
#include "game/core/Localizator.hpp"
#include "game/core/PlayerData.hpp"
#include "game/core/Utils.hpp"
#include "game/map/MapManager.hpp"
#include "game/map/MapUI.hpp"
#include "game/sound/Sounds.hpp"
#include "game/ui/Curtain.hpp"
#include "game/ui/ExpaBar.hpp"
#include "game/ui/UINumberBar.hpp"
#include "game/ui/UIWindow.hpp"
#include "game/ui/QuestSorter.hpp"
#include "game/ui/UIWindowOptions.hpp"
#include "game/ui/UIWindowQuests.hpp"
#include "game/ui/UIWindowShop.hpp"
#include "game/ui/UIWindowUpgrade.hpp"

namespace game {

SB_COMPONENT(UIManager) {
    t.Field("curtain", &UIManager::curtain);
    t.Field("fadeDuration", &UIManager::fadeDuration);
    t.Field("windows", &UIManager::windows);
    t.Field("windowOptionsPrefab", &UIManager::windowOptionsPrefab);
    t.Method("OpenOptionsWindow", &UIManager::OpenOptionsWindow);
    t.Method("OpenWindow2", &UIManager::OpenWindow2);
    t.Method("CloseWindow", &UIManager::CloseWindow);
    t.Field("buttonBlue", &UIManager::buttonBlue);
    t.Field("buttonGreen", &UIManager::buttonGreen);
    t.Field("buttonGreenSelected", &UIManager::buttonGreenSelected);
    t.Field("iconMark", &UIManager::iconMark);
    t.Field("iconCoins", &UIManager::iconCoins);
    t.Field("iconCrystals", &UIManager::iconCrystals);
    t.Field("textCoins", &UIManager::textCoins);
    t.Field("textCrystals", &UIManager::textCrystals);
    t.Field("avatar", &UIManager::avatar);
    t.Field("smoothCoinsBar", &UIManager::smoothCoinsBar);
    t.Field("smoothCrystalsBar", &UIManager::smoothCrystalsBar);
    t.Field("expaBar", &UIManager::expaBar);
    t.Field("upgradeMark", &UIManager::upgradeMark);
    t.Method("OpenStoreSection", &UIManager::OpenStoreSection);
}

void UIManager::Awake() {
    Instance.Set(*this);
    // A window whose close button asks the window itself (one made for the map and the levels
    // alike) closes through this controller.
    for (const auto& handle : windows)
        if (UIWindow* w = handle.Get(); w && !w->onButtonClose) w->onButtonClose = [this, id = w->id] { CloseWindow(id); };
    // A static call, so the stored settings apply even though the options window itself is made
    // only when first opened.
    UIWindowOptions::ApplyStoredSettings();
    // A full bar on the map is the map's level-up: the message, the sound, the hero-level quests and
    // the skill-point mark.
    if (ExpaBar* bar = expaBar.Get())
        bar->heroLevelUp = [] {
            // The map is looked up when the bar fills, not when the handler is set; with no map
            // alive the profile is levelled directly.
            if (MapManager* map = MapManager::Instance) map->HeroLevelUp();
            else ExpaBar::RaiseProfileLevel();
        };
    // Without a curtain nothing switches touches back on, so they are switched off only inside
    // this branch.
    if (Curtain* c = curtain.Get()) {
        // No touches while the map fades in.
        InputEnabled(false);
        c->object().SetAsLastSibling();
        c->Fade(1, 0, fadeDuration, Curtain::After::DISABLE, [this, life = LifeToken()] {
            if (!life.expired()) InputEnabled(true);
        });
    }
}

void UIManager::Start() {
    // The plain texts jump straight to the profile's sums, while the number bars below roll up to
    // them from 0.
    ShowTexts();
    if (const PlayerData* p = DataManager::PlayerData()) {
        if (UINumberBar* bar = smoothCoinsBar.Get()) bar->SetValue(0, p->coins);
        if (UINumberBar* bar = smoothCrystalsBar.Get()) bar->SetValue(0, p->crystals);
    }
    // GetHero is asked only when the configuration has at least one hero.
    if (const PlayerData* p = DataManager::PlayerData())
        if (const Configuration* c = DataManager::GetConguration(); c && !c->playerHeroes.empty())
            ShowAvatar(c->GetHero(p->heroId));
    SkillPointsReceived();
}

void UIManager::UpgradetExclamationIconEnabled(bool enabled) {
    if (engine::Object* mark = upgradeMark.Get()) mark->SetActive(enabled);
}

bool UIManager::UpgradeMarkShown() const {
    const engine::Object* mark = upgradeMark.Get();
    return mark && mark->activeSelf();
}

void UIManager::SkillPointsReceived() {
    // An unknown id and a window of another type both end as null here, so a map without an
    // upgrade window leaves the mark as it is.
    auto* window = dynamic_cast<UIWindowUpgrade*>(FindWindow("upgrade"));
    if (!window) return;
    const bool open = window == activeWindow.Get();
    if (open) window->OnSPChanged();
    window->CheckDisplayIcon(!open);
}

void UIManager::OpenStoreSection(const std::string& sectionId) {
    auto* shop = dynamic_cast<UIWindowShop*>(FindWindow("shop"));
    // One click sound per tap: from here when there is no shop, otherwise from OpenWindow. With
    // the shop already open only the section changes, silently.
    if (!shop) {
        Sounds::PlayButtonSound();
        return;
    }
    if (shop != activeWindow.Get()) OpenWindow("shop");
    shop->ShowSection(sectionId);
}

void UIManager::OnChangeValues(int expaPoints) {
    if (ExpaBar* bar = expaBar.Get(); bar && expaPoints != 0) bar->Change(static_cast<float>(expaPoints));
    ShowTexts();
    if (const PlayerData* p = DataManager::PlayerData()) {
        if (UINumberBar* bar = smoothCoinsBar.Get()) bar->Change(p->coins);
        if (UINumberBar* bar = smoothCrystalsBar.Get()) bar->Change(p->crystals);
    }
}

void UIManager::ShowTexts() {
    // Before a profile exists the texts keep what they show.
    const PlayerData* p = DataManager::PlayerData();
    if (!p) return;
    if (engine::Text* t = textCoins.Get()) t->SetText(Utils::FormatNumber(p->coins, ","));
    if (engine::Text* t = textCrystals.Get()) t->SetText(Utils::FormatNumber(p->crystals, ","));
}

const engine::AssetRef<engine::Sprite>& UIManager::GetIcon(Shoping::Currency currency) const {
    // Any currency other than crystals gets the coin icon.
    return currency == Shoping::Currency::Crystals ? iconCrystals : iconCoins;
}

void UIManager::ShowAvatar(const Hero& hero) {
    if (engine::Image* a = avatar.Get(); a && !hero.avatar.empty())
        a->SetSprite(engine::AssetRef<engine::Sprite>(hero.avatar));
}

void UIManager::UpdateQuestsList() {
    if (auto* quests = dynamic_cast<UIWindowQuests*>(FindWindow("quests")))
        if (QuestSorter* sorter = quests->questSorter.Get()) sorter->SortAndMark();
}

void UIManager::OneShotPrintKey(const std::string& key) {
    const Localizator* loc = DataManager::Localizator();
    // Without a localizator the key itself is printed; without a map UI the notice is dropped.
    if (MapUI* map = MapUI::Instance) map->OneShotPrint(loc ? loc->GetString(key) : key);
}

void UIManager::OnDestroy() {
    Instance.Clear(*this);
}

UIWindow* UIManager::FindWindow(const std::string& windowId) const {
    // Searched from the back, so with ids "shop", "options", "options" the third window is found.
    // Handles whose window has gone are skipped.
    for (auto it = windows.rbegin(); it != windows.rend(); ++it)
        if (UIWindow* w = it->Get(); w && w->id == windowId) return w;
    return nullptr;
}

UIWindow* UIManager::OpenWindow(const std::string& windowId) {
    UIWindow* w = FindWindow(windowId);
    // This returns before the click sound and before the open window is touched, so a refused
    // request has no effect.
    if (!w || w == activeWindow.Get()) return nullptr;
    // Closed without a callback, so the signs are not switched on between the two windows.
    if (UIWindow* open = activeWindow.Get()) open->Close(false);
    w->Open(true);
    Sounds::PlayButtonSound();
    LevelSignsInputEnabled(false);
    // Set after Open, so ActiveWindow still names the previous window while Open runs.
    activeWindow = w;
    return w;
}

void UIManager::CloseWindow(const std::string& windowId) {
    // The click comes before the lookup, so an unknown id still sounds.
    Sounds::PlayButtonSound();
    UIWindow* w = FindWindow(windowId);
    if (!w) return;
    // Closing a window that is not the active one leaves both `activeWindow` and the level signs
    // as they are.
    if (w != activeWindow.Get()) {
        w->Close(true);
        return;
    }
    // Cleared before Close: the callback tests it, and a leftover value would keep the signs off.
    // It also lets OpenWindow accept this same window again while it is still closing.
    activeWindow = {};
    w->Close(true, [this, life = LifeToken()] {
        // Another window may have opened while this one was closing: its signs stay off.
        if (!life.expired() && !activeWindow) LevelSignsInputEnabled(true);
    });
}

void UIManager::OpenOptionsWindow() {
    if (!optionsWindow && !windowOptionsPrefab.empty()) {
        if (engine::Object* made = world().Instantiate(windowOptionsPrefab, &object())) {
            // Kept inactive so it does not show before OpenWindow opens it.
            made->SetActive(false);
            if (UIWindow* w = made->GetComponent<UIWindow>()) {
                // Awake went through `windows` before this one was made, so its close button is
                // wired here.
                w->onButtonClose = [this, id = w->id] { CloseWindow(id); };
                // OpenWindow finds windows only in this list, so the call below would fail without
                // this entry.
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
    // Remembered even when no callback is set, so LevelSignsInput reports the last request either
    // way.
    signsInput = enabled;
    if (levelSignsInput) levelSignsInput(enabled);
}

void UIManager::InputEnabled(bool enabled) {
    // Acts on the canvas of this same object; without one the call does nothing.
    if (auto* c = GetComponent<engine::Canvas>()) c->SetHitTesting(enabled);
}

} // namespace game
