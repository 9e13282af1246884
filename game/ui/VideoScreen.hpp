#pragma once
// The screen over everything while a rewarded video plays: the video's picture, its countdown in
// whole seconds and a close button (the back key too). It follows the ad network: it goes as soon as
// the video has closed, watched to the end or not.
#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"

namespace engine {
class Text;
}

namespace game {

class VideoScreen : public engine::Component {
public:
    engine::Handle<engine::Text> countdown;

    /// The close button: ends the video now (without its reward unless it had played to the end).
    void Close();

    void Update() override;

private:
    int shown_ = -1;
};

} // namespace game
