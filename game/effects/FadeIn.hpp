#pragma once
// Fades a list of sprites from transparent to opaque over `duration`, once per physics step.
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"

namespace engine {
class SpriteRenderer;
}

namespace game {

class FadeIn : public engine::Component {
public:
    std::vector<engine::Handle<engine::SpriteRenderer>> sprites;
    /// Length of the fade, s.
    float duration = 1;

    /// Starts the fade in white (true) or in the first sprite's own colour (false). Until the first
    /// physics step the sprites keep their colour; that step writes alpha = step / duration.
    void Do(bool colorWhite);

private:
    engine::Routine FadeOut(bool colorWhite);
};

} // namespace game
