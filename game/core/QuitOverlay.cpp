/*
 * Holds the scene paused for as long as the quit window exists. Awake takes the pause and the
 * focus scope and OnDestroy returns both, so the scene resumes however the window goes.
 */
#include "game/core/QuitOverlay.hpp"

#include "engine/app/Application.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/SceneState.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/UiSystem.hpp"

namespace game {

void QuitOverlay::Yes() {
    engine::Application::Quit();
}

void QuitOverlay::No() {
    world().Destroy(&object());
}

namespace {
struct ScenePause {
    std::function<void(bool)> pause;
};
} // namespace

std::function<void(bool)>& QuitOverlay::PauseScene(engine::World& world) {
    return engine::SceneState<ScenePause>(world).pause;
}

void QuitOverlay::Awake() {
    if (auto& pause = PauseScene(world())) pause(true);
    engine::UiSystem::Of(world()).PushFocusScope(object());
}

void QuitOverlay::OnDestroy() {
    if (auto* ui = engine::UiSystem::Find(world())) ui->PopFocusScope(object());
    if (auto& pause = PauseScene(world())) pause(false);
    // Runs last, when the scene is already un-paused and the focus scope has been given back.
    if (auto done = std::move(onClosed)) done();
}

SB_COMPONENT(QuitOverlay) {
    t.Method("Yes", &QuitOverlay::Yes);
    t.Method("No", &QuitOverlay::No);
}

} // namespace game
