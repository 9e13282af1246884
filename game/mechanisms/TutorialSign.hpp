#pragma once
// A sign that teaches a control: while the hero is inside its trigger area, the level's tutorial
// window shows the sign's picture and its description. Leaving hides the window only when it still
// shows this sign (with two signs overlapping, the one entered last keeps the window).
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Vector.hpp"

namespace engine {
class SpriteRenderer;
}

namespace game {

class TutorialWindow;

class TutorialSign : public engine::Component {
public:
    // --- authored
    /// The HUD window (default: the level's one, found when first needed).
    engine::Handle<TutorialWindow> tutorialWindow;
    engine::Vec2 position{0, -160}; ///< anchored position of the window on the HUD
    engine::Handle<engine::SpriteRenderer> spriteRenderer;
    std::string keyDesc;

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

private:
    TutorialWindow* Window();
    static bool IsHero(const engine::Collider2D& other);
};

} // namespace game
