#include "game/core/SceneTransit.hpp"

#include "engine/app/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "game/core/DataManager.hpp"
#include "engine/ui/Text.hpp"

namespace game {

namespace {
std::string& Target() {
    static std::string name;
    return name;
}
} // namespace

void SceneTransit::LoadScene(const std::string& levelName) {
    Target() = levelName;
    if (auto* w = engine::World::Current()) w->LoadScene(kSceneName);
}

const std::string& SceneTransit::SceneName() {
    return Target();
}

void SceneTransit::SetSceneName(std::string name) {
    Target() = std::move(name);
}

void SceneTransit::Start() {
    if (auto* t = version.Get()) t->SetText(engine::Application::Version());
    // Opened first, without a target: start the game from the beginning.
    if (Target().empty()) Target() = kBootScene;
    // A level that is not built yet (or a misspelt name) leads to the current world's map instead
    // of ending the game.
    if (!world().SceneExists(Target())) {
        std::string fallback = DataManager::CurrentWorldMapScene();
        if (fallback.empty() || !world().SceneExists(fallback)) fallback = kBootScene;
        engine::Log("no scene \"" + Target() + "\"; opening " + fallback);
        Target() = fallback;
    }
    world().LoadSceneAsync(Target());
}

SB_COMPONENT(SceneTransit) {
    t.Field("version", &SceneTransit::version);
}

} // namespace game
