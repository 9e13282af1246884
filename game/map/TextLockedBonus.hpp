#pragma once
// The notice on the bonus world's map while its first level is locked: the localised text of `key`
// with every "*" replaced by the hero level the opening quest asks for; refreshed on every language
// change.
#include <string>

#include "engine/core/Component.hpp"

namespace game {

class LocalizedText;

class TextLockedBonus : public engine::Component {
public:
    std::string key = "locked_bonus_notice";
    /// Index into the configuration's "levels" quest list.
    int achievLevelIdx = 0;

    /// `text` with every "*" replaced by `threshold` in decimal.
    static std::string Fill(std::string text, int threshold);
    /// Refreshes the notice.
    void SetText();

    void Start() override;
    void OnDestroy() override;

private:
    LocalizedText* locText = nullptr;
    int token_ = -1;
};

} // namespace game
