/*
 * Writes the screen size once and the frame rate at intervals into two text handles. Awake claims
 * the shared instance slot, and Start and Update return at once in a component that does not hold
 * it.
 */
#include "game/core/DebugTools.hpp"

#include <cmath>
#include <string>

#include "engine/app/Application.hpp"
#include "engine/core/SceneInstance.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Text.hpp"

namespace game {

namespace {
// The running world's one watcher (gone with its world).
engine::SceneInstance<DebugTools> instance;
}

DebugTools* DebugTools::Instance() {
    return instance.Get();
}

void DebugTools::Awake() {
    if (instance && instance != this) {
        world().Destroy(&object());
        return;
    }
    instance.Set(*this);
    // An object under a parent is not marked itself.
    if (!object().Parent()) world().DontDestroyOnLoad(&object());
}

void DebugTools::Start() {
    if (instance != this) return;
    engine::Vec2 size = engine::Application::ScreenSize();
    if (auto* t = textResolution.Get())
        t->SetText(std::to_string(static_cast<int>(size.x)) + "x" + std::to_string(static_cast<int>(size.y)));
}

void DebugTools::Update() {
    if (instance != this) return;
    const float dt = engine::Time::UnscaledDelta();
    timeElapsed += dt;
    // The rate comes from this single frame, not an average: a delta of 0.016 shows 62. A zero
    // delta keeps the elapsed time, so the next positive one refreshes at once.
    if (timeElapsed <= fpsDisplayDelay || dt <= 0) return;
    timeElapsed = 0;
    if (auto* t = textFPS.Get()) t->SetText(std::to_string(static_cast<int>(std::floor(1.0f / dt))));
}

void DebugTools::OnDestroy() {
    instance.Clear(*this);
}

SB_COMPONENT(DebugTools) {
    t.Field("fpsDisplayDelay", &DebugTools::fpsDisplayDelay);
    t.Field("textFPS", &DebugTools::textFPS);
    t.Field("textResolution", &DebugTools::textResolution);
}

} // namespace game
