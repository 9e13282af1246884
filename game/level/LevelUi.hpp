#pragma once
// What the level controller asks of the in-level screen (HUD, result windows, curtain). The HUD
// component implements it next to engine::Component; the controller finds it in the scene (or is
// given one) and skips every call while there is none, so a level runs without any screen.
#include <functional>
#include <string>

namespace game {

class Health;

class LevelUi {
public:
    virtual ~LevelUi() = default;

    /// The level has started (after the fade-in): title shown, pause button on.
    virtual void OnLevelStart() {}
    /// Shows the completed window of level `world`-`level`.
    virtual void OnLevelCompleted(int /*world*/, int /*level*/) {}
    /// Shows the failed window.
    virtual void OnLevelFailed() {}
    /// Back to play after a reborn: touches on again.
    virtual void OnLevelContinue() {}
    /// After a pause.
    virtual void ResumeGame() {}
    /// Messages draw above the result window from now on.
    virtual void SetOverlapMessanger() {}
    /// Switches the screen's touch routing on or off.
    virtual void SetTouchRouting(bool /*on*/) {}

    virtual void SetCoins(int /*coins*/) {}
    virtual void SetProjectiles(int /*count*/) {}
    virtual void HealthChanged(const Health& /*health*/) {}
    /// Points earned within the current hero level.
    virtual void ExperienceChanged(int /*points*/) {}
    /// Prints the localised text of `key` on the message strip.
    virtual void Message(const std::string& /*key*/) {}
    /// Prints a finished text on the message strip.
    virtual void Print(const std::string& /*text*/) {}

    /// The completed window may (or may not) load the level's scores now.
    virtual void AllowLoadScores(bool /*allow*/) {}
    virtual void LoadScores() {}

    /// Fades the screen from clear to opaque (`out`) or back over `seconds` of real time, then calls
    /// `done`. Returns false when it cannot (the controller then waits the same time itself).
    virtual bool Fade(bool /*out*/, float /*seconds*/, std::function<void()> /*done*/) { return false; }
};

/// Anything in a level that must hear of the hero's reborn (a boss frozen by the hero's death).
class HeroRebornListener {
public:
    virtual ~HeroRebornListener() = default;
    virtual void OnHeroReborn() = 0;
};

} // namespace game
