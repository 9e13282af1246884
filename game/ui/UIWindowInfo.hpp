#pragma once
// The information window: a tabbed book of the game (story, characters, places, bosses, enemies,
// items, objects, obstacles, credits) with links to the maker's site, its two social pages and the
// game's store page. A tab shows its section and puts its title on top; a tab without a section
// hides the one shown and shows none.
#include <array>
#include <vector>

#include "engine/core/Handle.hpp"
#include "engine/core/Registry.hpp"
#include "game/ui/UIWindow.hpp"

namespace engine {
class RectTransform;
}

namespace game {

class LocalizedText;
class ToggleGroup;

class UIWindowInfo : public UIWindow {
public:
    /// Title keys by tab; a tab beyond them keeps the title shown.
    static constexpr std::array<const char*, 9> kTitles = {"history", "characters", "locations", "bosses", "enemies",
                                                          "items",   "objects",    "obstacles", "credits"};

    // --- authored
    engine::Handle<ToggleGroup> toggleButtons;
    engine::Handle<LocalizedText> textTitle;
    /// One per tab, in tab order.
    std::vector<engine::Handle<engine::RectTransform>> sections;

    /// Bound to the tab group: shows tab `index`.
    void OnToggleButton(int index);
    /// The section shown, or null.
    engine::RectTransform* ActiveSection() const { return activeSection.Get(); }

    void OnVisitSiteClick();
    void OnButtonFacebook();
    void OnButtonTwitter();
    void OnButtonRateUs();

    /// Shows the tab the group starts with.
    void Start() override;

private:
    engine::Handle<engine::RectTransform> activeSection;
};

} // namespace game
