#include "game/core/SceneTransit.hpp"

#include "engine/app/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "game/core/DataManager.hpp"
#include "engine/ui/Text.hpp"

namespace game {

namespace {
// The relay's target belongs to the world it relays in.
struct RelayTarget {
    std::string name;
};
std::string& Target(engine::World& world) {
    return world.Service<RelayTarget>().name;
}
} // namespace

void SceneTransit::LoadScene(const std::string& levelName) {
    if (auto* w = engine::World::Current()) {
        Target(*w) = levelName;
        w->LoadScene(kSceneName);
    }
}

const std::string& SceneTransit::SceneName() {
    static const std::string none;
    engine::World* w = engine::World::Current();
    return w ? Target(*w) : none;
}

void SceneTransit::SetSceneName(std::string name) {
    if (auto* w = engine::World::Current()) Target(*w) = std::move(name);
}

void SceneTransit::Start() {
    std::string& target = Target(world());
    if (auto* t = version.Get()) t->SetText(engine::Application::Version());
    // Opened first, without a target: start the game from the beginning.
    if (target.empty()) target = kBootScene;
    // A level that is not built yet (or a misspelt name) leads to the current world's map instead
    // of ending the game.
    if (!world().SceneExists(target)) {
        std::string fallback = DataManager::CurrentWorldMapScene();
        if (fallback.empty() || !world().SceneExists(fallback)) fallback = kBootScene;
        engine::Log("no scene \"" + target + "\"; opening " + fallback);
        target = fallback;
    }
    world().LoadSceneAsync(target);
}

SB_COMPONENT(SceneTransit) {
    t.Field("version", &SceneTransit::version);
}

} // namespace game
