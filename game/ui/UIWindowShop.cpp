/*
 * Switches the shop between its sections by way of the tag group. Requests by id pass through
 * wantedSection and SetCurrentSection, which sets the toggle and then calls OnTagSelect; that
 * method restyles the tags and swaps the sections. One index ties the lists together: selectedId 2
 * means sections[2], and tag i uses tagsText[i] and tagsRectTransform[i].
 */
#include "game/ui/UIWindowShop.hpp"

#include "engine/core/Object.hpp"
#include "engine/core/Registry.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/shop/ShopSection.hpp"
#include "game/ui/ToggleButton.hpp"
#include "game/ui/ToggleGroup.hpp"

namespace game {

SB_COMPONENT(UIWindowShop) {
    t.Base<UIWindow>();
    t.Field("selectedTextColor", &UIWindowShop::selectedTextColor);
    t.Field("uselectedTextColor", &UIWindowShop::uselectedTextColor);
    t.Field("selectedPosY", &UIWindowShop::selectedPosY);
    t.Field("unselectedPosY", &UIWindowShop::unselectedPosY);
    t.Field("selectedTagHeight", &UIWindowShop::selectedTagHeight);
    t.Field("unselectedTagHeight", &UIWindowShop::unselectedTagHeight);
    t.Field("tagGroup", &UIWindowShop::tagGroup);
    t.Field("tagsRectTransform", &UIWindowShop::tagsRectTransform);
    t.Field("tagsText", &UIWindowShop::tagsText);
    t.Field("sections", &UIWindowShop::sections);
    t.Method("ShowSection", &UIWindowShop::ShowSection);
    t.Method("OnTagSelect", &UIWindowShop::OnTagSelect);
}

void UIWindowShop::Start() {
    // A section requested before Start wins over the default, the first in the list.
    if (!wantedSection && !sections.empty()) wantedSection = sections.front();
    SetCurrentSection();
    isReady = true;
}

// Before Start has picked a section there is nothing to refresh here.
void UIWindowShop::OnOpen() {
    // Every opening shows the entries as the profile is now (coins, owned heroes, cool-downs).
    if (ShopSection* shown = currentSection.Get()) shown->Show();
}

// An unknown id changes nothing. Before Start the request is just remembered, and Start carries it
// out.
void UIWindowShop::ShowSection(const std::string& sectionId) {
    ShopSection* s = GetShopSection(sectionId);
    if (!s) return;
    wantedSection = s;
    if (isReady) SetCurrentSection();
}

void UIWindowShop::SetCurrentSection() {
    ShopSection* wanted = wantedSection.Get();
    // The request is used up here even if it leads nowhere, so it cannot come back later.
    wantedSection = {};
    if (!wanted || wanted == currentSection.Get()) return;
    for (size_t i = 0; i < sections.size(); ++i)
        if (sections[i].Get() == wanted) {
            // OnTagSelect reads the group's selectedId, so the toggle has to be set first.
            if (ToggleGroup* group = tagGroup.Get()) group->SetToggled(static_cast<int>(i));
            OnTagSelect();
            return;
        }
}

void UIWindowShop::OnTagSelect() {
    ToggleGroup* group = tagGroup.Get();
    if (!group) return;
    const int selected = group->selectedId;
    for (size_t i = 0; i < group->buttons.size(); ++i) {
        const ToggleButton* tab = group->buttons[i].Get();
        // The highlight goes by the button's id, the section by position, so ids must match the
        // order of sections.
        const bool on = tab && tab->id == selected;
        if (i < tagsText.size())
            if (engine::Text* caption = tagsText[i].Get()) caption->color = on ? selectedTextColor : uselectedTextColor;
        if (i < tagsRectTransform.size())
            if (engine::RectTransform* r = tagsRectTransform[i].Get()) {
                r->SetSizeWithCurrentAnchors(engine::RectAxis::Vertical, on ? selectedTagHeight : unselectedTagHeight);
                r->anchoredPosition.y = on ? selectedPosY : unselectedPosY;
            }
    }
    // A selection without a section still restyles the tags but leaves the shown section alone.
    // Selecting the current one also stops here, so it is not shown twice.
    if (selected < 0 || selected >= static_cast<int>(sections.size())) return;
    ShopSection* next = sections[static_cast<size_t>(selected)].Get();
    if (!next || next == currentSection.Get()) return;
    // Every other section goes, the one authored as shown too when another is asked for first.
    for (auto& h : sections)
        if (ShopSection* s = h.Get(); s && s != next && s->object().activeSelf()) s->Hide();
    currentSection = next;
    next->Show();
}

// Calls the section's Display without selecting it: the tags and currentSection stay as they are.
void UIWindowShop::DisplaySection(const std::string& sectionId) {
    if (ShopSection* s = GetShopSection(sectionId)) s->Display();
}

// Empty handles are skipped, and with duplicate ids the first in the list wins.
ShopSection* UIWindowShop::GetShopSection(const std::string& sectionId) const {
    for (auto& h : sections)
        if (ShopSection* s = h.Get(); s && s->id == sectionId) return s;
    return nullptr;
}

} // namespace game
