#pragma once
// Tints the pictures and labels inside a button along with it: its pressed colour while it is held,
// its normal colour otherwise. A button switched off while held gives its children back their normal
// colour rather than leaving them pressed.
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Vector.hpp"

namespace engine {
class Button;
class Graphic;
} // namespace engine

namespace game {

class GroupButton : public engine::Component {
public:
    // --- authored
    std::vector<engine::Handle<engine::Graphic>> childrenImages;

    /// The button went down: the children take its pressed colour, if it takes touches.
    void PointerDown();
    /// The button let go: the children take its normal colour.
    void PointerUp();
    void SetColorToChildren(engine::Color color);
    bool ShowsPressed() const { return pressed_; }

    void Awake() override;
    void LateUpdate() override;

private:
    engine::Button* OwnButton() const;
    bool pressed_ = false;
};

} // namespace game
