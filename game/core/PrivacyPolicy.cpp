#include "game/core/PrivacyPolicy.hpp"

#include "engine/core/World.hpp"
#include "engine/storage/Resources.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/Boot.hpp"
#include "game/core/DataManager.hpp"
#include "game/core/Localizator.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

std::string PrivacyPolicy::TextResource() {
    return "Text/pp_" + Localizator::GetSystemLanguageCode();
}

void PrivacyPolicy::Start() {
    // A missing text leaves the window empty; nothing else depends on it.
    if (auto* t = textField.Get())
        if (auto policy = engine::Resources::LoadText(TextResource())) t->SetText(std::move(*policy));
    const bool accepted = DataManager::IsPrivacyPolicyAdoption();
    if (auto* b = acceptButton.Get()) b->SetActive(!accepted);
    if (auto* b = closeButton.Get()) b->SetActive(accepted);
    // The map behind holds still while the policy is read: its signs take no taps. (Its canvas
    // stays on: the window itself lies in it.)
    if (UIManager* map = UIManager::Instance) map->LevelSignsInputEnabled(false);
    StartRoutine(SizeContent());
}

engine::Routine PrivacyPolicy::SizeContent() {
    // The label knows its laid-out height once the frame has laid it out.
    co_await engine::EndOfFrame();
    auto* t = textField.Get();
    auto* c = content.Get();
    if (!t || !c) co_return;
    c->SetSizeWithCurrentAnchors(engine::RectAxis::Vertical, t->PreferredHeight() + kContentMargin);
}

void PrivacyPolicy::OnClose() {
    world().Destroy(&object());
    // Back on, unless the map window it was opened from (the options) is still open.
    if (UIManager* map = UIManager::Instance) map->LevelSignsInputEnabled(!map->ActiveWindow());
}

void PrivacyPolicy::OnAccept() {
    OnClose();
    if (auto* boot = world().FindObjectOfType<Boot>()) boot->PrivacyPolicyAccepted();
}

SB_COMPONENT(PrivacyPolicy) {
    t.Field("textField", &PrivacyPolicy::textField);
    t.Field("content", &PrivacyPolicy::content);
    t.Field("acceptButton", &PrivacyPolicy::acceptButton);
    t.Field("closeButton", &PrivacyPolicy::closeButton);
    t.Method("OnAccept", &PrivacyPolicy::OnAccept);
    t.Method("OnClose", &PrivacyPolicy::OnClose);
}

} // namespace game
