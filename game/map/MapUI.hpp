#pragma once
// The screen controls of a world map (MapUI::Instance while a map is open): the world's title, the
// buttons to the previous and next world (hidden at the ends), the level window a sign opens, a
// one-shot notice line and the bonus world's locked notice. A small stand-in for the full map UI:
// while a window is open or a switch is under way the signs take no taps.
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/SceneInstance.hpp"

namespace engine {
class Object;
class Text;
} // namespace engine

namespace game {

class LevelSign;
class LocalizedText;
class UIManager;
class UIWindowLevelPlay;

class MapUI : public engine::Component {
public:
    // --- authored
    engine::Handle<UIWindowLevelPlay> windowLevelPlay;
    engine::Handle<engine::Object> buttonPrev, buttonNext;
    engine::Handle<LocalizedText> worldTitle;
    /// The one-shot notice line; hidden when not showing a notice.
    engine::Handle<engine::Text> notice;
    /// What is shown and hidden with the notice (the notice's own object when empty).
    engine::Handle<engine::Object> noticePanel;
    float noticeTime = 2;
    /// The bonus world's "locked" notice (shown by TextLockedBonus).
    engine::Handle<engine::Object> textLockedBonus;
    /// The quest mark: up while a reached quest's reward waits to be collected.
    engine::Handle<engine::Object> questMark;

    static inline engine::SceneInstance<MapUI> Instance;

    /// Shows world `world` of `worlds`: its title; the previous button hidden on world 1, the next one
    /// on the last world.
    void SetWorld(int world, int worlds);
    /// Opens the level window for `level` of this map's world; the signs stop taking taps.
    void OpenWindowLevelPlay(int level);
    /// The level window's Play: starts the chosen level.
    void OnButtonPlay();
    /// The level window's close button.
    void OnButtonCloseLevel();
    void OnButtonPrev();
    void OnButtonNext();
    /// Every sign takes taps or not.
    void InputEnabled(bool enabled);
    /// The sign of `level` on this map, or null.
    LevelSign* GetLevelSign(int level) const;
    /// Shows `message` on the notice line for noticeTime seconds of real time.
    void OneShotPrint(const std::string& message);
    const std::string& NoticeText() const { return noticeShown_; }
    /// Shows or hides the bonus world's locked notice.
    void TextLockedBonus(bool show);
    /// Shows or hides the quest mark.
    void QuestExclamationIconEnabled(bool enabled);
    int ChosenLevel() const { return chosenLevel_; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Object* NoticeObject() const;
    engine::Routine HideNotice(unsigned generation);
    void Switch(int dir);
    int chosenLevel_ = 0;
    std::string noticeShown_;
    unsigned noticeGeneration_ = 0;
    bool leaving_ = false;
    engine::Handle<UIManager> signsWindows_; ///< the window controller holding our signs' handler
};

} // namespace game
