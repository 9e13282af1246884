#pragma once
// The world map's shop: a row of tabs over its sections (heroes, boosts, free coins), one section
// shown at a time. A section asked for before the window has set itself up is the one it shows first.
#include <string>
#include <vector>

#include "engine/core/Handle.hpp"
#include "engine/core/Vector.hpp"
#include "game/ui/UIWindow.hpp"

namespace engine {
class RectTransform;
class Text;
} // namespace engine

namespace game {

class ShopSection;
class ToggleGroup;

class UIWindowShop : public UIWindow {
public:
    // --- authored
    engine::Color selectedTextColor = engine::Color::White(), uselectedTextColor = engine::Color::White();
    float selectedPosY = 0, unselectedPosY = 0;
    float selectedTagHeight = 64, unselectedTagHeight = 56;
    engine::Handle<ToggleGroup> tagGroup;
    std::vector<engine::Handle<engine::RectTransform>> tagsRectTransform;
    std::vector<engine::Handle<engine::Text>> tagsText;
    std::vector<engine::Handle<ShopSection>> sections;

    /// Asks for a section; shown now when the window is set up, else once it is.
    void ShowSection(const std::string& sectionId);
    /// The tab group changed: restyles the tabs and shows the selected tab's section.
    void OnTagSelect();
    /// Redraws a section, if there is one with this id.
    void DisplaySection(const std::string& sectionId);
    ShopSection* GetShopSection(const std::string& sectionId) const;
    ShopSection* CurrentSection() const { return currentSection.Get(); }
    bool IsReady() const { return isReady; }

    void Start() override;
    void OnOpen() override;

private:
    void SetCurrentSection();
    engine::Handle<ShopSection> currentSection, wantedSection;
    bool isReady = false;
};

} // namespace game
