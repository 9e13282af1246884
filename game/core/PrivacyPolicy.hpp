#pragma once
// The privacy-policy window: shows the policy text of the device language ("Text/pp_" + code) in a
// scroll view, with the accept button while the policy is not yet accepted on this device and the
// close button once it is. Accepting closes the window and tells the start-up scene's Boot.
#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"

namespace engine {
class Object;
class RectTransform;
class Text;
} // namespace engine

namespace game {

class PrivacyPolicy : public engine::Component {
public:
    /// Canvas units added below the text inside the scroll content.
    static constexpr float kContentMargin = 50;

    engine::Handle<engine::Text> textField;
    engine::Handle<engine::RectTransform> content;
    engine::Handle<engine::Object> acceptButton;
    engine::Handle<engine::Object> closeButton;

    /// Bound to the close button: destroys the window.
    void OnClose();
    /// Bound to the accept button: closes the window, then Boot::PrivacyPolicyAccepted if a Boot runs.
    void OnAccept();

    /// The resource path of the policy text for the device language ("Text/pp_en", "Text/pp_ru").
    static std::string TextResource();

    void Start() override;

private:
    engine::Routine SizeContent();
};

} // namespace game
