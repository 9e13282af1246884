#pragma once
// One button of a ToggleGroup: shows selectedImage while selected and normalImage otherwise, and its
// checkmark only while selected.
#include "engine/core/Assets.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/render/Sprite.hpp"

namespace engine {
class Image;
}

namespace game {

class ToggleButton : public engine::Component {
public:
    /// Its place in the group (numbered by the group).
    int id = 0;
    /// The image that shows the state; empty: the one on this object.
    engine::Handle<engine::Image> image;
    engine::AssetRef<engine::Sprite> selectedImage, normalImage;
    /// Optional.
    engine::Handle<engine::Image> checkmark;

    bool Selected() const { return selected; }
    /// Stores the state and shows the matching look.
    void SetSelected(bool value);

private:
    bool selected = false;
};

} // namespace game
