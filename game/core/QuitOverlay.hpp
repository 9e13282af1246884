#pragma once
// The "quit the game?" window the back key opens: Yes quits the application, No closes the window.
// Whoever opens it may set onClosed, run once when the window goes (closed or destroyed with its
// scene).
#include <functional>

#include "engine/core/Component.hpp"

namespace game {

class QuitOverlay : public engine::Component {
public:
    std::function<void()> onClosed;
    /// Pauses (true) and un-pauses (false) the scene under the window; set by the scene's screen
    /// (the level's HUD), which puts back exactly what it paused. None: nothing is paused. It belongs
    /// to the running scene, so a new scene starts with none.
    static std::function<void(bool paused)>& PauseScene(engine::World& world);

    /// Asks the main loop to end after this frame (the normal quit: the profile is saved).
    void Yes();
    /// Destroys the window.
    void No();

    void Awake() override;
    void OnDestroy() override;
};

} // namespace game
