#pragma once
// A cinematic: a short picture show in a scene of its own. Each picture fades in, slowly grows and
// turns, and fades out, with its caption (a localisation key) below it and the cinematic's music.
// A tap on the picture goes on to the next one (on the last, it fades out and the show ends); the
// skip button ends the show at once. At the end the authored next scene opens through the relay.
#include <string>
#include <vector>

#include "engine/core/Assets.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Registry.hpp"
#include "engine/render/Sprite.hpp"
#include "game/sound/Music.hpp"

namespace engine {
class Image;
class Text;
} // namespace engine

namespace game {

class LocalizedText;

class Cinematic : public engine::Component {
public:
    // --- authored
    float frameDuration = 3;  ///< seconds each picture stays, fades included
    float fadeDuration = 1;   ///< seconds of each fade in or out, and of the final music fade
    float scaleUp = 1.1f;     ///< scale a picture reaches at the end of its time (from 1)
    float torque = 0.6f;      ///< degrees per second the picture turns
    std::vector<engine::AssetRef<engine::Sprite>> sprites;
    /// Localisation key of each picture's caption (none or "": no caption for that picture).
    std::vector<std::string> captions;
    std::string nextSceneName;
    Music music;
    engine::Handle<engine::Image> image;
    engine::Handle<LocalizedText> caption;

    /// Pictures shown so far (the one on screen is sprites[index - 1]).
    int Index() const { return index; }
    bool Ended() const { return ended; }
    /// The picture's alpha now.
    float Alpha() const { return alpha; }

    /// Bound to a tap on the picture.
    void OnTap();
    /// Bound to the skip button: the next scene opens at once.
    void Skip();
    /// Shows the next picture, or ends the show after the last one.
    void NextFrame();
    /// Opens the next scene (once).
    void End();

    void Start() override;
    void Update() override;

private:
    void Show(float dt);
    void FitPicture();

    int index = 0;
    float elapsed = 0;     // seconds the current picture has been up
    float alpha = 0;
    bool ending = false;   // the last picture fading out after a tap
    float endFrom = 1, endElapsed = 0;
    bool musicFaded = false;
    bool ended = false;
};

} // namespace game
