#pragma once
// The heads-up display of a level (IngameUI::Instance while one lives): portrait, health and
// experience bars, coins, axes, pause and boost buttons, the message strip, the four touch buttons
// and the in-level windows (made from the windowsUI template at creation). The level controller
// drives it through LevelUi.
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/SceneInstance.hpp"
#include "game/level/LevelUi.hpp"

namespace engine {
class Button;
class Canvas;
class Image;
class Object;
class Text;
} // namespace engine

namespace game {

class Curtain;
class ExpaBar;
class Lifebar;
class Messanger;
class WindowsUI;

class IngameUI : public engine::Component, public LevelUi {
public:
    static inline engine::SceneInstance<IngameUI> Instance;

    // --- authored
    engine::Handle<engine::Image> avatar, heroHead;
    engine::Handle<Lifebar> lifeBar;
    engine::Handle<ExpaBar> expaBar;
    engine::Handle<engine::Text> labelCoins, labelProjectiles;
    engine::Handle<engine::Button> buttonPause;
    /// Template of the in-level windows, made at creation.
    engine::TemplateRef windowsUI;
    engine::Handle<Messanger> messanger;
    /// Template of the full-screen curtain of the level's fades (a canvas above the windows), made at
    /// creation; none: the level waits its fades out without one.
    engine::TemplateRef curtainPrefab;

    /// "Level" (localised), a space and the active scene's name.
    static std::string levelTitle();

    WindowsUI* Windows() const { return windows_.Get(); }
    Curtain* GetCurtain() const { return curtain_.Get(); }
    engine::Canvas* HudCanvas() const;
    /// The touch buttons' own canvas when they are not part of the HUD's (null otherwise).
    engine::Canvas* TouchCanvas() const;

    void OnButtonPause();
    /// Hides the whole HUD (and lets go of every held on-screen button).
    void PauseGame();

    /// The back-key overlay: on pauses whatever is shown; off puts back exactly what it found.
    void OverlayPaused(bool paused);

    // --- LevelUi
    void OnLevelStart() override;
    void OnLevelCompleted(int world, int level) override;
    void OnLevelFailed() override;
    void OnLevelContinue() override;
    void ResumeGame() override;
    void SetOverlapMessanger() override;
    void SetTouchRouting(bool on) override;
    void SetCoins(int coins) override;
    void SetProjectiles(int count) override;
    void HealthChanged(const Health& health) override;
    void ExperienceChanged(int points) override;
    void Message(const std::string& key) override;
    void Print(const std::string& text) override;
    void AllowLoadScores(bool allow) override;
    void LoadScores() override;
    bool Fade(bool out, float seconds, std::function<void()> done) override;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void ShowHero();
    void SetCanvas(bool on);
    void ReleaseHeldButtons();

    engine::Handle<WindowsUI> windows_;
    engine::Handle<Curtain> curtain_;
    // What the back-key overlay found (put back when it is cancelled).
    struct OverlaySnapshot {
        bool taken = false, canvas = true, routing = true, windowsActive = false, windowsRouting = true;
        float timeScale = 1;
    } overlay_;
};

} // namespace game
