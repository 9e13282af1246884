#pragma once
// Keeps a UI text label showing the localised text of its key, in the current language's own font
// when the language brings one (Configuration::specificFonts), else in the label's own font. Follows
// language switches (Localizator::LoadText with change) for as long as it lives.
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"

namespace engine {
class Text;
}

namespace game {

class LocalizedText : public engine::Component {
public:
    /// Key of the text to show; empty: the label is not managed (its text and font stay as they are).
    std::string key;

    /// Finds the label on the same object once and remembers its font as the default.
    void Init();
    /// Shows the text of `key` ("[missing]" for a key the table lacks) and applies the font.
    void SetText();
    /// key = `newKey`, then shows it.
    void SetText(const std::string& newKey);
    /// Shows `text` as it is (no lookup) and applies the font.
    void SetTextDirect(const std::string& text);
    /// The current language's font, or the label's own; changed only when it differs.
    void SetFont();
    /// Puts the label's own font back.
    void SetDefaultFont();
    /// The label (null when the object has none).
    engine::Text* GetText();
    /// The label's own font path, remembered at Init.
    const std::string& DefaultFont() const { return defaultFont; }

    void Start() override;
    void OnDestroy() override;

private:
    engine::Handle<engine::Text> text;
    std::string defaultFont;
    bool initialized = false;
    int subscription = 0;
    // The localiser subscribed to: it may be replaced (tests) while this label lives.
    const void* subscribedTo = nullptr;
};

} // namespace game
