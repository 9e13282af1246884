/*
 * Switches the sections of a tabbed window and opens the game's web links. The tab group's choice
 * arrives in OnToggleButton, from Start for the first tab, and activeSection remembers which
 * section has to be hidden at the next change. The link buttons play the click sound and hand over
 * to the application or to SocialMotor.
 */
#include "game/ui/UIWindowInfo.hpp"

#include <string>

#include "engine/app/Application.hpp"
#include "engine/core/Object.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/core/GameLinks.hpp"
#include "game/core/LocalizedText.hpp"
#include "game/services/SocialMotor.hpp"
#include "game/sound/Sounds.hpp"
#include "game/ui/ToggleGroup.hpp"

namespace game {

SB_COMPONENT(UIWindowInfo) {
    t.Base<UIWindow>();
    t.Field("toggleButtons", &UIWindowInfo::toggleButtons);
    t.Field("textTitle", &UIWindowInfo::textTitle);
    t.Field("sections", &UIWindowInfo::sections);
    t.Method("OnToggleButton", &UIWindowInfo::OnToggleButton);
    t.Method("OnVisitSiteClick", &UIWindowInfo::OnVisitSiteClick);
    t.Method("OnButtonFacebook", &UIWindowInfo::OnButtonFacebook);
    t.Method("OnButtonTwitter", &UIWindowInfo::OnButtonTwitter);
    t.Method("OnButtonRateUs", &UIWindowInfo::OnButtonRateUs);
}

void UIWindowInfo::Start() {
    if (ToggleGroup* group = toggleButtons.Get()) OnToggleButton(group->selectedId);
}

// Title and section are checked against their own lists, so they may differ in length: index 8
// with eight sections sets the title "credits" and shows no section.
void UIWindowInfo::OnToggleButton(int index) {
    if (index >= 0 && index < static_cast<int>(kTitles.size()))
        if (LocalizedText* title = textTitle.Get()) title->SetText(kTitles[static_cast<size_t>(index)]);
    // Just the remembered section is switched off; one that was authored active stays visible
    // until it has been selected once.
    if (engine::RectTransform* shown = activeSection.Get()) shown->object().SetActive(false);
    // Reset before the lookup, so ActiveSection() is null for a tab without a section.
    activeSection = nullptr;
    if (index >= 0 && index < static_cast<int>(sections.size()))
        if (engine::RectTransform* next = sections[static_cast<size_t>(index)].Get()) {
            next->object().SetActive(true);
            activeSection = next;
        }
}

void UIWindowInfo::OnVisitSiteClick() {
    Sounds::PlayButtonSound();
    engine::Application::OpenURL(std::string(GameLinks::siteUrl));
}

void UIWindowInfo::OnButtonFacebook() {
    Sounds::PlayButtonSound();
    engine::Application::OpenURL(std::string(GameLinks::facebookUrl));
}

void UIWindowInfo::OnButtonTwitter() {
    Sounds::PlayButtonSound();
    engine::Application::OpenURL(std::string(GameLinks::twitterUrl));
}

void UIWindowInfo::OnButtonRateUs() {
    Sounds::PlayButtonSound();
    SocialMotor::RateUs();
}

} // namespace game
