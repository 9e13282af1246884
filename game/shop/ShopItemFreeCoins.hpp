#pragma once
// The shop's free coins: a rewarded video pays `coins` and `crystals`, then the offer cools down for
// the configuration's secondsBetweenAd, counting down on its button. The cool-down is stored in the
// device settings ("realTimeWatched") the moment it starts, so it outlives the scene and the program;
// a clock set back restarts it from now rather than ending it. The button takes taps only with a
// video loaded and no cool-down; a video that cannot show or closes without its reward puts the
// button back as it was; a reward that arrives once the shop has closed pays nothing.
#include <cstdint>

#include "engine/core/Handle.hpp"
#include "game/shop/ShopItemBase.hpp"

namespace engine {
class Text;
}

namespace game {

class ShopItemFreeCoins : public ShopItemBase {
public:
    enum class Type : std::uint8_t { WatchAd = 0 };
    static constexpr const char* prefKey = "realTimeWatched";

    // --- authored
    engine::Handle<engine::Text> textCoins, textCrystals;
    std::uint16_t coins = 0, crystals = 0;
    Type type = Type::WatchAd;

    /// Start of the running cool-down (Utils::secondsSince seconds); 0: none.
    std::uint64_t realTimeWatched = 0;

    void DisplayData() override;
    /// Puts the button in the state the cool-down and the video service call for.
    void SetButtonState();
    void OnButton();
    /// Whether the button takes taps now.
    bool Accepting() const;
    /// A video is showing for this offer.
    bool Watching() const { return watching_; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void DeactivateButton(const std::string& keyText);
    void WatchAdButtonEnable();
    void Reward();
    void StoreCoolDown() const;
    bool waitingForVideo_ = false, watching_ = false, rewardWaitsForFocus_ = false;
    std::int64_t shownRemaining_ = -1;
};

} // namespace game

SB_ENUM_NAMES(game::ShopItemFreeCoins::Type, "WatchAd");
