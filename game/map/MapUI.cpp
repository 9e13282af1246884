/*
 * Connects the signs, the level window, the world buttons and the notice line of a map. A chosen
 * level is remembered while its window is up, and Play passes it to MapManager, while closing the
 * window forgets it and gives the signs their taps back. Once a level start or a world switch
 * begins, leaving_ stays set for the rest of this component's life, so later presses cannot start
 * a second scene change.
 */
#include "game/map/MapUI.hpp"

#include "engine/core/Object.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/LocalizedText.hpp"
#include "game/map/LevelSign.hpp"
#include "game/map/MapManager.hpp"
#include "game/sound/Sounds.hpp"
#include "game/ui/UIManager.hpp"
#include "game/ui/UIWindowLevelPlay.hpp"

namespace game {

SB_COMPONENT(MapUI) {
    t.Field("windowLevelPlay", &MapUI::windowLevelPlay);
    t.Field("buttonPrev", &MapUI::buttonPrev);
    t.Field("buttonNext", &MapUI::buttonNext);
    t.Field("worldTitle", &MapUI::worldTitle);
    t.Field("notice", &MapUI::notice);
    t.Field("noticePanel", &MapUI::noticePanel);
    t.Field("noticeTime", &MapUI::noticeTime);
    t.Field("textLockedBonus", &MapUI::textLockedBonus);
    t.Field("questMark", &MapUI::questMark);
    t.Method("OnButtonPlay", &MapUI::OnButtonPlay);
    t.Method("OnButtonCloseLevel", &MapUI::OnButtonCloseLevel);
    t.Method("OnButtonPrev", &MapUI::OnButtonPrev);
    t.Method("OnButtonNext", &MapUI::OnButtonNext);
}

void MapUI::Awake() {
    Instance.Set(*this);
    if (engine::Object* n = NoticeObject()) n->SetActive(false);
    if (auto* w = windowLevelPlay.Get()) {
        // The window starts hidden, and its active state later tells Switch and OnButtonCloseLevel
        // whether it is up.
        w->object().SetActive(false);
        w->onButtonClose = [this] { OnButtonCloseLevel(); };
    }
}

void MapUI::Start() {
    // A map that also has the window controller lets it hold the signs' taps while its windows are up.
    if (UIManager* windows = UIManager::Instance) {
        windows->levelSignsInput = [this](bool e) { InputEnabled(e); };
        // The controller that took the handler is remembered, so OnDestroy clears the handler on
        // that one and not on whichever is current by then.
        signsWindows_ = windows;
    }
}

void MapUI::OnDestroy() {
    Instance.Clear(*this);
    // The window controller may outlive this map (it can be kept across scenes): it must not call us.
    if (UIManager* windows = signsWindows_.Get()) windows->levelSignsInput = nullptr;
}

// Needs MapManager's configuration for the title; without it the buttons are still set and the
// title keeps its text.
void MapUI::SetWorld(int world, int worlds) {
    if (auto* b = buttonPrev.Get()) b->SetActive(world > 1);
    if (auto* b = buttonNext.Get()) b->SetActive(world < worlds);
    const MapManager* map = MapManager::Instance;
    if (auto* t = worldTitle.Get(); t && map && map->Config() && !map->Config()->worlds.empty()) {
        const auto& worldsList = map->Config()->worlds;
        t->SetText(
            worldsList[static_cast<size_t>(std::clamp(world, 1, static_cast<int>(worldsList.size())) - 1)]
                .keyName);
    }
}

void MapUI::OpenWindowLevelPlay(int level) {
    if (leaving_) return;
    UIWindowLevelPlay* w = windowLevelPlay.Get();
    const MapManager* map = MapManager::Instance;
    // Everything that can be missing is checked before the signs are disabled; otherwise a window
    // that failed to open would leave the map without taps.
    if (!w || !map || !map->Config()) return;
    chosenLevel_ = level;
    InputEnabled(false);
    w->SetData(map->world, level, *map->Config(), true);
    w->Open(true);
}

void MapUI::OnButtonPlay() {
    Sounds::PlayButtonSound();
    // A level of 0 means none is chosen, so Play does nothing once closing has begun.
    if (leaving_ || chosenLevel_ <= 0 || !MapManager::Instance) return;
    leaving_ = true;
    MapManager::Instance->StartLevel(chosenLevel_);
}

void MapUI::OnButtonCloseLevel() {
    Sounds::PlayButtonSound();
    UIWindowLevelPlay* w = windowLevelPlay.Get();
    if (!w || !w->object().activeSelf() || leaving_) return;
    chosenLevel_ = 0;
    // The signs are enabled in the callback given to Close, not here, and stay disabled if a scene
    // change has begun by then.
    w->Close(true, [this] {
        if (!leaving_) InputEnabled(true);
    });
}

void MapUI::Switch(int dir) {
    Sounds::PlayButtonSound();
    if (leaving_ || !MapManager::Instance) return;
    if (auto* w = windowLevelPlay.Get(); w && w->object().activeSelf()) return;
    leaving_ = true;
    InputEnabled(false);
    MapManager::Instance->SwitchWorld(dir);
}

void MapUI::OnButtonPrev() {
    Switch(-1);
}

void MapUI::OnButtonNext() {
    Switch(1);
}

// Reaches the signs present at the time of the call; the flag is kept on each sign.
void MapUI::InputEnabled(bool enabled) {
    for (LevelSign* s : world().FindObjectsOfType<LevelSign>(true))
        s->inputEnabled = enabled;
}

LevelSign* MapUI::GetLevelSign(int level) const {
    for (LevelSign* s : world().FindObjectsOfType<LevelSign>(true))
        if (s->level == level) return s;
    return nullptr;
}

void MapUI::OneShotPrint(const std::string& message) {
    // The text is kept even when there is no notice line to show it, so NoticeText still reports
    // it.
    noticeShown_ = message;
    auto* n = notice.Get();
    if (!n) return;
    n->SetText(message);
    NoticeObject()->SetActive(true);
    StartRoutine(HideNotice(++noticeGeneration_));
}

// Each notice gets a new generation, and only the newest one's routine may hide the line. With a
// time of 2 seconds, a notice at 0 s and another at 1 s, the first routine wakes at 2 s, finds a
// newer generation and leaves; the second hides the line at 3 s.
engine::Routine MapUI::HideNotice(unsigned generation) {
    co_await engine::WaitRealSeconds(noticeTime);
    if (generation != noticeGeneration_) co_return;
    if (engine::Object* n = NoticeObject()) n->SetActive(false);
}

engine::Object* MapUI::NoticeObject() const {
    if (engine::Object* p = noticePanel.Get()) return p;
    engine::Text* n = notice.Get();
    return n ? &n->object() : nullptr;
}

void MapUI::QuestExclamationIconEnabled(bool enabled) {
    if (auto* o = questMark.Get()) o->SetActive(enabled);
}

void MapUI::TextLockedBonus(bool show) {
    if (auto* o = textLockedBonus.Get()) o->SetActive(show);
}

} // namespace game
