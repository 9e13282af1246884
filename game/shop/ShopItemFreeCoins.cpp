/*
 * Pays coins and crystals for a rewarded video, then locks the button until the cool-down has run
 * out. The state is the stamp realTimeWatched plus three flags: a video is awaited, a video is
 * showing, a reward waits for the focus. OnButton starts the video, and its callbacks lead either
 * to Reward or back to SetButtonState. Reward stamps the time and pays; Update counts down from
 * that stamp, and at the end clears it and has SetButtonState open the offer again.
 */
#include "game/shop/ShopItemFreeCoins.hpp"

#include <algorithm>
#include <string>

#include "engine/app/Application.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Registry.hpp"
#include "engine/storage/Settings.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/Configuration.hpp"
#include "game/core/DataManager.hpp"
#include "game/core/LocalizedText.hpp"
#include "game/core/PlayerData.hpp"
#include "game/core/Utils.hpp"
#include "game/services/AdManager.hpp"
#include "game/sound/SoundPlayer.hpp"
#include "game/sound/Sounds.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

SB_COMPONENT(ShopItemFreeCoins) {
    t.Base<ShopItemBase>();
    t.Field("textCoins", &ShopItemFreeCoins::textCoins);
    t.Field("textCrystals", &ShopItemFreeCoins::textCrystals);
    t.Field("coins", &ShopItemFreeCoins::coins);
    t.Field("crystals", &ShopItemFreeCoins::crystals);
    t.Field("offerType", &ShopItemFreeCoins::type); // "type" names the component
    t.Method("OnButton", &ShopItemFreeCoins::OnButton);
}

namespace {
std::uint64_t FreeCoinsCoolDown() {
    const Configuration* c = DataManager::GetConguration();
    // Without a configuration the wait is 180 seconds.
    return c ? c->secondsBetweenAd : 180;
}
} // namespace

void ShopItemFreeCoins::OnEnable() {
    realTimeWatched = 0;
    if (engine::Settings* s = DataManager::DeviceSettings())
        realTimeWatched = Utils::ParseStamp(s->GetString(prefKey)).value_or(0);
    // The remaining time is at least 1 whenever Update compares it, so -1 forces the caption to be
    // written the next time.
    shownRemaining_ = -1;
}

void ShopItemFreeCoins::OnDisable() {
    if (realTimeWatched != 0) StoreCoolDown();
    waitingForVideo_ = false;
    // A reward still waiting for the focus belongs to a shop that is gone.
    rewardWaitsForFocus_ = false;
    // With the flag down both video callbacks return at once, so a video that ends after the shop
    // was hidden changes nothing even if this component still exists.
    watching_ = false;
}

void ShopItemFreeCoins::StoreCoolDown() const {
    if (engine::Settings* s = DataManager::DeviceSettings()) s->SetString(prefKey, std::to_string(realTimeWatched));
}

bool ShopItemFreeCoins::Accepting() const {
    const engine::Button* b = button.Get();
    return b && b->interactable;
}

void ShopItemFreeCoins::DisplayData() {
    if (engine::Text* t = textCoins.Get()) {
        t->object().SetActive(coins != 0);
        if (coins != 0) t->SetText(std::to_string(coins));
    }
    if (engine::Text* t = textCrystals.Get()) {
        t->object().SetActive(crystals != 0);
        if (crystals != 0) t->SetText(std::to_string(crystals));
    }
    SetButtonState();
}

void ShopItemFreeCoins::SetButtonState() {
    waitingForVideo_ = false;
    if (watching_) return; // the video's own end decides
    // A running cool-down outranks a loaded video. The caption is left to Update, which writes the
    // remaining time there.
    if (realTimeWatched != 0) {
        if (Accepting()) DeactivateButton("");
        shownRemaining_ = -1;
        return;
    }
    if (AdManager::Instance().IsRewardBasedAdReady()) {
        if (!Accepting()) WatchAdButtonEnable();
        return;
    }
    DeactivateButton("watch");
    // Looked for every frame rather than through the service's one-shot notice, which another
    // window may take over.
    waitingForVideo_ = true;
}

void ShopItemFreeCoins::DeactivateButton(const std::string& keyText) {
    if (!keyText.empty())
        if (LocalizedText* caption = textButton.Get()) caption->SetText(keyText);
    if (engine::Image* face = buttonImage.Get()) face->SetGreyscale(true);
    if (engine::Button* b = button.Get()) b->SetInteractable(false);
}

void ShopItemFreeCoins::WatchAdButtonEnable() {
    if (LocalizedText* caption = textButton.Get()) caption->SetText("watch");
    if (engine::Image* face = buttonImage.Get()) face->SetGreyscale(false);
    if (engine::Button* b = button.Get()) b->SetInteractable(true);
}

void ShopItemFreeCoins::Update() {
    // Done first: Reward sets realTimeWatched, so the rest of this same call already shows the
    // countdown.
    if (rewardWaitsForFocus_ && engine::Application::HasFocus()) {
        rewardWaitsForFocus_ = false;
        Reward();
    }
    if (waitingForVideo_ && realTimeWatched == 0 && AdManager::Instance().IsRewardBasedAdReady()) {
        waitingForVideo_ = false;
        WatchAdButtonEnable();
    }
    if (realTimeWatched == 0) return;
    const std::uint64_t now = Utils::secondsSince();
    // Both values are unsigned: now = 100 against a stamp of 160 would wrap to a huge elapsed time
    // and end the cool-down at once.
    if (now < realTimeWatched) {
        // The clock was set back: the wait starts over from now instead of being skipped.
        realTimeWatched = now;
        StoreCoolDown();
    }
    const std::uint64_t elapsed = now - realTimeWatched;
    const std::uint64_t coolDown = FreeCoinsCoolDown();
    if (elapsed >= coolDown) {
        // Cleared before SetButtonState, which would otherwise still see a cool-down and keep the
        // button locked.
        realTimeWatched = 0;
        if (engine::Settings* s = DataManager::DeviceSettings()) s->DeleteKey(prefKey);
        SetButtonState();
        return;
    }
    const auto remaining = static_cast<std::int64_t>(coolDown - elapsed);
    // The caption is rebuilt once per second rather than every frame: a wait of 180 with 60
    // elapsed shows 120 until the next second passes.
    if (remaining != shownRemaining_) {
        shownRemaining_ = remaining;
        if (LocalizedText* caption = textButton.Get())
            ShowText(caption, Utils::FormatTime(static_cast<int>(remaining), true, false));
    }
}

void ShopItemFreeCoins::OnButton() {
    Sounds::PlayButtonSound();
    if (watching_ || realTimeWatched != 0) return;
    DeactivateButton("");
    // Raised before the video is asked for, because both callbacks do nothing without it.
    watching_ = true;
    auto life = LifeToken();
    const bool shown = AdManager::Instance().ShowRewardBasedAd(
        [this, life] {
            // The token is checked first, since watching_ is read through this, which must still
            // be alive. Lowering the flag below lets just one of the two callbacks act for a
            // video.
            if (life.expired() || !watching_) return;
            watching_ = false;
            // The reward is handed out once the game has the focus again.
            if (engine::Application::HasFocus())
                Reward();
            else
                rewardWaitsForFocus_ = true;
        },
        [this, life] {
            if (life.expired() || !watching_) return;
            // Lowered first, because SetButtonState returns without touching the button while a
            // video counts as showing.
            watching_ = false;
            SetButtonState();
        });
    if (!shown) {
        watching_ = false;
        SetButtonState();
    }
}

void ShopItemFreeCoins::Reward() {
    if (!object().activeInHierarchy()) return;
    // Zero means no cool-down, so a clock reading of 0 is stamped as 1.
    realTimeWatched = std::max<std::uint64_t>(Utils::secondsSince(), 1);
    StoreCoolDown();
    shownRemaining_ = -1;
    SetButtonState();
    if (PlayerData* profile = DataManager::PlayerData()) {
        // Both sums are made in a wider type and capped, not wrapped: 65530 crystals plus 10 give
        // 65535 instead of 4, and coins stop at 2147483647.
        profile->crystals = static_cast<std::uint16_t>(std::min<int>(profile->crystals + crystals, 0xFFFF));
        profile->coins = static_cast<int>(std::min<long long>(static_cast<long long>(profile->coins) + coins, 0x7FFFFFFF));
        DataManager::SavePlayerProfile();
    }
    if (UIManager* ui = UIManager::Instance) ui->OnChangeValues(0);
    if (Sounds::instance) SoundPlayer::PlaySound(Sounds::instance->axe_get);
}

} // namespace game
