#include "game/core/QuitOverlay.hpp"

#include "engine/app/Application.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/World.hpp"

namespace game {

void QuitOverlay::Yes() {
    engine::Application::Quit();
}

void QuitOverlay::No() {
    world().Destroy(&object());
}

std::function<void(bool)> QuitOverlay::pauseScene;

void QuitOverlay::Awake() {
    if (pauseScene) pauseScene(true);
}

void QuitOverlay::OnDestroy() {
    if (pauseScene) pauseScene(false);
    if (auto done = std::move(onClosed)) done();
}

SB_COMPONENT(QuitOverlay) {
    t.Method("Yes", &QuitOverlay::Yes);
    t.Method("No", &QuitOverlay::No);
}

} // namespace game
