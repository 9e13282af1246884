#pragma once
// Stand-in for a cinematic until cinematics exist: a picture and a caption, and a continue button
// that leads, through the scene relay, to the scene the cinematic opens.
#include <string>

#include "engine/core/Component.hpp"

namespace game {

class PlaceholderCinematic : public engine::Component {
public:
    std::string nextScene = "1.GreenForest";

    /// Bound to the continue button: SceneTransit::LoadScene(nextScene).
    void Continue();
};

} // namespace game
