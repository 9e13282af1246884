#pragma once
// The back-key watcher: when the back key (Escape, the system back key, gamepad B) is released and no
// quit window is open, opens one from quitOverlayPrefab. It lives across scene changes on phones; on
// other platforms it removes itself unless allPlatforms is set (the desktop build sets it, so Escape
// asks before quitting there too). Only one watcher lives at a time: a second one removes itself.
#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Registry.hpp"

namespace game {

class Quit : public engine::Component {
public:
    engine::TemplateRef quitOverlayPrefab;
    /// Keep watching on every platform, not only on phones.
    bool allPlatforms = false;
    bool quitOverlayExists = false;

    /// The open quit window, if any.
    engine::Object* Overlay() const { return overlay.Get(); }
    /// The watcher alive now, if any.
    static Quit* Instance();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Handle<engine::Object> overlay;
};

} // namespace game
