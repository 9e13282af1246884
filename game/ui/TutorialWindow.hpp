#pragma once
// The HUD window of the tutorial signs: shows a sign's picture and its description at the place the
// sign chooses, fading in and out over 1 / fadeSpeed seconds. The description names the controls of
// the input the player uses now: for a key K it shows "K_keys", "K_pad" or "K_touch" when the table
// has it (else K), and changes with the input while it is shown. A "{jump}" (any action of the
// controls window) in the text is the keys or pad buttons bound to it now, so a rebinding shows. It remembers which sign it shows,
// so only leaving that sign hides it.
#include <string>

#include "engine/core/Assets.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Vector.hpp"

namespace engine {
class CanvasGroup;
class Image;
class RectTransform;
class Sprite;
} // namespace engine

namespace game {

class LocalizedText;

class TutorialWindow : public engine::Component {
public:
    // --- authored
    engine::Handle<engine::Image> pic;
    engine::Handle<LocalizedText> text;
    float fadeSpeed = 2; ///< alpha per second

    /// Fade direction: +1 in, -1 out, 0 still.
    int k = 0;

    /// Shows `keyDesc` with `spritePic` at `position` (anchored on the HUD), from alpha 0, for `sign`.
    void Show(engine::Vec2 position, const engine::AssetRef<engine::Sprite>& spritePic, const std::string& keyDesc,
              const engine::Component* sign = nullptr);
    /// Fades out.
    void Hide() { k = -1; }
    /// The sign whose text is showing (null when none or hidden).
    const engine::Component* ShowingSign() const { return sign_.Get(); }
    float Alpha() const;
    /// The key of the text shown (with its input suffix).
    const std::string& ShownKey() const { return shownKey_; }
    /// The key for `keyDesc` under the input in use.
    static std::string KeyForInput(const std::string& keyDesc);
    /// `text` with each "{action}" replaced by what is bound to it now (pad buttons when `pad`).
    static std::string FillControls(std::string text, bool pad);

    void Awake() override;
    void Update() override;

private:
    void ShowText();

    engine::CanvasGroup* group_ = nullptr;
    engine::RectTransform* rect_ = nullptr;
    engine::Handle<engine::Component> sign_;
    std::string keyDesc_, shownKey_, shownLanguage_;
    int shownFor_ = -1; ///< the input (engine::InputDevice) the text was chosen for
};

} // namespace game
