#pragma once
// One skill's row in the upgrade window: the value the hero plays with (its bonus included), what the
// next step costs in skill points (or that the skill is at its maximum), what a step adds, and the
// button that buys a step. A refused press explains itself and changes nothing.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"

namespace engine {
class Button;
class Image;
class Text;
} // namespace engine

namespace game {

class LocalizedText;

class SkillItem : public engine::Component {
public:
    // --- authored
    std::string skillId;
    engine::Handle<engine::Text> textSkillValue;
    engine::Handle<LocalizedText> textCost, textIncrement;
    engine::Handle<engine::Image> buttonImage;

    /// Run after a step was bought (set by the window).
    std::function<void()> onUpSkill;

    /// Rewrites the row from the profile and the configuration.
    void GetAndShowData();
    /// The row's button: buys a step, or says why not.
    void OnButtonUp();
    /// Whether a step can be bought: as last shown, or worked out afresh when `closed` (the window
    /// is not open, so the row may be stale).
    bool IsPossibleToUp(bool closed);
    bool ButtonEnabled() const { return buttonEnabled; }
    std::uint16_t CostToUp() const { return costToUp; }

    void Start() override;
    void OnDestroy() override;

private:
    bool buttonEnabled = false;
    std::uint16_t costToUp = 0;
    int subscription_ = 0;
    const void* subscribedTo_ = nullptr;
};

} // namespace game
