/*
 * Shows and hides a shared tutorial window as the hero enters and leaves the sign's trigger. The
 * sign passes itself to Show, and on exit compares itself with ShowingSign to learn whether the
 * window is still its own.
 */
#include "game/mechanisms/TutorialSign.hpp"

#include "engine/core/Object.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/core/Tags.hpp"
#include "game/ui/TutorialWindow.hpp"

namespace game {

SB_COMPONENT(TutorialSign) {
    t.Field("tutorialWindow", &TutorialSign::tutorialWindow);
    t.Field("position", &TutorialSign::position);
    t.Field("spriteRenderer", &TutorialSign::spriteRenderer);
    t.Field("keyDesc", &TutorialSign::keyDesc);
}

// The search result is kept in the handle, so the world is searched again only while the handle is
// empty.
TutorialWindow* TutorialSign::Window() {
    if (!tutorialWindow) tutorialWindow = world().FindObjectOfType<TutorialWindow>(true);
    return tutorialWindow.Get();
}

// The hero's own body, not its other areas nor anything else that wanders by.
bool TutorialSign::IsHero(const engine::Collider2D& other) {
    return !other.isTrigger && other.object().CompareTag(Tags::Player);
}

void TutorialSign::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!IsHero(other)) return;
    if (TutorialWindow* w = Window()) {
        engine::AssetRef<engine::Sprite> none;
        // A sign without a renderer still shows its text, with an empty sprite reference.
        engine::SpriteRenderer* s = spriteRenderer.Get();
        w->Show(position, s ? s->sprite : none, keyDesc, this);
    }
}

void TutorialSign::OnTriggerExit2D(engine::Collider2D& other) {
    if (!IsHero(other)) return;
    // Uses the handle directly, since a sign that never found a window has nothing to hide.
    if (TutorialWindow* w = tutorialWindow.Get(); w && w->ShowingSign() == this) w->Hide();
}

} // namespace game
