#pragma once
// Stand-in for a cinematic until cinematics exist: a picture and a caption, its music, and a continue
// button that leads, through the scene relay, to the scene the cinematic opens.
#include <string>

#include "engine/core/Component.hpp"
#include "game/sound/Music.hpp"

namespace game {

class PlaceholderCinematic : public engine::Component {
public:
    std::string nextScene = "1.GreenForest";
    Music music;

    /// Starts the sound player with the profile's mute (a muted player stays silent here too) and
    /// the cinematic's music.
    void Start() override;
    /// Bound to the continue button: SceneTransit::LoadScene(nextScene).
    void Continue();
};

} // namespace game
