/*
 * Looks up a key in DataManager's localiser and writes the text and a matching font into the Text
 * component beside it. Start shows the text and subscribes, so a language switch runs SetText
 * again, until OnDestroy ends the subscription.
 */
#include "game/core/LocalizedText.hpp"

#include "engine/core/Object.hpp"
#include "engine/core/Registry.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/DataManager.hpp"

namespace game {

void LocalizedText::Init() {
    if (initialized) return;
    // Set before the lookup, so an object without a label is not searched again. The font must be
    // read here, before SetFont can replace it.
    initialized = true;
    text = GetComponent<engine::Text>();
    if (auto* t = text.Get()) defaultFont = t->font.path;
}

void LocalizedText::SetText() {
    if (key.empty()) return;
    Init();
    auto* t = text.Get();
    if (!t) return;
    const Localizator* loc = DataManager::Localizator();
    t->SetText(loc ? loc->GetString(key) : std::string(Localizator::kMissing));
    SetFont();
}

void LocalizedText::SetText(const std::string& newKey) {
    key = newKey;
    Init();
    SetText();
}

void LocalizedText::SetTextDirect(const std::string& value) {
    Init();
    auto* t = text.Get();
    if (!t) return;
    t->SetText(value);
    SetFont();
}

void LocalizedText::SetFont() {
    auto* t = text.Get();
    if (!t) return;
    const Localizator* loc = DataManager::Localizator();
    std::string wanted = loc ? loc->GetSpecificFont() : std::string();
    if (wanted.empty()) wanted = defaultFont;
    if (t->font.path != wanted) t->font = engine::AssetRef<engine::Font>(wanted);
}

void LocalizedText::SetDefaultFont() {
    Init();
    if (auto* t = text.Get(); t && t->font.path != defaultFont)
        t->font = engine::AssetRef<engine::Font>(defaultFont);
}

engine::Text* LocalizedText::GetText() {
    Init();
    return text.Get();
}

void LocalizedText::Start() {
    Init();
    SetText();
    if (auto* loc = DataManager::Localizator()) {
        // The callback holds a bare this pointer, so the subscription must not outlive the
        // component.
        subscription = loc->Subscribe([this] { SetText(); });
        subscribedTo = loc;
    }
}

void LocalizedText::OnDestroy() {
    // Tokens are unique only within one localiser; on a replacement the same number could belong
    // to another label.
    if (subscription != 0)
        if (auto* loc = DataManager::Localizator(); loc && loc == subscribedTo)
            loc->Unsubscribe(subscription);
    subscription = 0;
}

SB_COMPONENT(LocalizedText) {
    t.Field("key", &LocalizedText::key);
    t.Method("SetText", static_cast<void (LocalizedText::*)()>(&LocalizedText::SetText));
}

} // namespace game
