/*
 * Watches for the back key and opens at most one quit window at a time. Start keeps a single
 * watcher, Update opens the window and raises a flag that blocks further ones, and the window's
 * onClosed callback lowers that flag again.
 */
#include "game/core/Quit.hpp"

#include "engine/app/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneInstance.hpp"
#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"
#include "game/core/QuitOverlay.hpp"

namespace game {

namespace {
// The running world's one watcher (gone with its world).
engine::SceneInstance<Quit> gQuit;
}

Quit* Quit::Instance() {
    return gQuit.Get();
}

void Quit::Start() {
    const bool phone = engine::Application::PlatformName() == "Android";
    // A duplicate leaves before it registers, so the first watcher stays in gQuit.
    if ((!phone && !allPlatforms) || (gQuit && gQuit != this)) {
        world().Destroy(&object());
        return;
    }
    gQuit.Set(*this);
    if (!object().Parent()) world().DontDestroyOnLoad(&object());
}

void Quit::Update() {
    if (gQuit != this || quitOverlayExists) return;
    if (!engine::Input::Of(world()).BackReleased()) return;
    if (quitOverlayPrefab.empty()) return;
    quitOverlayExists = true;
    engine::Object* o = world().Instantiate(quitOverlayPrefab);
    overlay = o;
    // The window may outlive this watcher, so the life token is tested before the captured pointer
    // is used.
    auto clear = [life = LifeToken(), this] {
        if (!life.expired()) quitOverlayExists = false;
    };
    if (auto* q = o->GetComponent<QuitOverlay>())
        q->onClosed = clear;
    else
        engine::Log("Quit: the quit window has no QuitOverlay; it can be opened once only");
}

void Quit::OnDestroy() {
    gQuit.Clear(*this);
}

SB_COMPONENT(Quit) {
    t.Field("quitOverlayPrefab", &Quit::quitOverlayPrefab);
    t.Field("allPlatforms", &Quit::allPlatforms);
}

} // namespace game
