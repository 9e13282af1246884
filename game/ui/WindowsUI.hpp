#pragma once
// The in-level windows (pause, failed, completed, options, information) over a dimming layer, with a title strip
// shown with the pause and options windows. Inactive except while a window is shown; every window
// flow that returns to play ends the same way: the HUD, its touches, time, sound and input back on
// and this object inactive.
#include <functional>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Routine.hpp"

namespace engine {
class Canvas;
class Object;
} // namespace engine

namespace game {

class IngameUI;
class LocalizedText;
class SubstrateCurtain;
class UIWindow;
class UIWindowLevelFailed;
class UIWindowLevelPlay;

class WindowsUI : public engine::Component {
public:
    // --- authored
    float curtainAlpha = 0.6f;
    engine::Handle<SubstrateCurtain> substrateCurtain;
    engine::Handle<engine::Object> titleSubstrate;
    engine::Handle<LocalizedText> title;
    engine::Handle<UIWindow> windowPause;
    engine::Handle<UIWindowLevelFailed> windowLevelFailed;
    engine::Handle<UIWindowLevelPlay> windowLevelCompleted;
    /// Made on first use under this object (none: the options button only clicks).
    engine::TemplateRef windowOptionsPrefab;
    std::string keyOptions = "options";
    /// The information window, made on first use under this object (none: the info button only clicks).
    engine::TemplateRef windowInfoPrefab;

    /// The HUD that made this (set by it).
    IngameUI* hud = nullptr;

    void SetPause();
    void SetLevelFailed();
    void SetLevelCompleted(int world, int level);

    void OnButtonResume();
    void OnButtonRestart(bool atCheckpoint);
    void OnButtonOptions();
    void OnOptionsClosed();
    /// The information window in place of the pause window; its close button gives the pause back.
    void OnButtonInfo();
    void OnInfoClosed();
    void OnButtonExitToMenu(bool levelCompleted);
    void OnButtonWatchAdLevelFailed();
    void OnButtonLevelComptetedContinue();

    UIWindow* ActiveWindow() const { return activeWindow.Get(); }
    UIWindow* OptionsWindow() const { return windowOptions.Get(); }
    UIWindow* InfoWindow() const { return windowInfo.Get(); }
    /// The windows' touch routing (the canvas on this object).
    engine::Canvas* HitTester();

    void Awake() override;
    void OnDestroy() override;

private:
    void Activate(UIWindow* window);
    void ShowTitle(bool show, const std::string& text);
    void FadeSubstrate(float a0, float a1, float duration);
    /// Closes the active window animated (with the dimming layer), then returns to play and runs `then`.
    void CloseAndPlay(std::function<void()> then);
    void BackToPlay(const std::function<void()>& then);
    engine::Routine AfterVideoReward();
    /// Makes the window from its template once (closed, its close button wired to `onClose`).
    UIWindow* MadeOnce(engine::Handle<UIWindow>& window, const engine::TemplateRef& prefab, void (WindowsUI::*onClose)());
    /// Swaps the pause window for `window` without animation.
    void ShowInsteadOfPause(UIWindow* window);

    /// The title follows a language switch: the options key while the options show, else the level.
    void RefreshTitle();

    engine::Handle<UIWindow> activeWindow, windowOptions, windowInfo;
    int languageSubscription_ = 0;
    const void* subscribedTo_ = nullptr;
};

} // namespace game
