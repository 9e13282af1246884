/*
 * Copies the player's profile into the window's texts in a single pass when the window opens;
 * nothing here refreshes them while it stays open. The hero's portrait and name need the
 * configuration as well, so they are filled apart from the counters, which need only the profile.
 */
#include "game/ui/UIWindowStatistic.hpp"

#include "engine/core/Registry.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/Configuration.hpp"
#include "game/core/DataManager.hpp"
#include "game/core/LocalizedText.hpp"
#include "game/core/PlayerData.hpp"
#include "game/core/Utils.hpp"
#include "game/services/SocialMotor.hpp"

namespace game {

SB_COMPONENT(UIWindowStatistic) {
    t.Base<UIWindow>();
    t.Field("avatar", &UIWindowStatistic::avatar);
    t.Field("heroName", &UIWindowStatistic::heroName);
    t.Field("nickname", &UIWindowStatistic::nickname);
    t.Field("expa", &UIWindowStatistic::expa);
    t.Field("coins", &UIWindowStatistic::coins);
    t.Field("bricks", &UIWindowStatistic::bricks);
    t.Field("mobs", &UIWindowStatistic::mobs);
    t.Field("time", &UIWindowStatistic::time);
    t.Field("score", &UIWindowStatistic::score);
}

namespace {
// A handle that resolves to nothing is skipped, so a layout may leave out any of these texts.
void PutText(engine::Handle<engine::Text>& h, std::string s) {
    if (auto* text = h.Get()) text->SetText(std::move(s));
}
} // namespace

void UIWindowStatistic::OnOpen() {
    const PlayerData* p = DataManager::PlayerData();
    // Without a profile the fields keep whatever they showed before.
    if (!p) return;
    if (const Configuration* c = DataManager::GetConguration()) {
        const Hero& hero = c->GetHero(p->heroId);
        // A hero with an empty avatar keeps the sprite already on the image.
        if (auto* a = avatar.Get(); a && !hero.avatar.empty())
            a->SetSprite(engine::AssetRef<engine::Sprite>(hero.avatar));
        if (auto* n = heroName.Get()) n->SetText(hero.id);
    }
    // Signed out, the row shows a dash rather than an earlier name.
    PutText(nickname, SocialMotor::IsSignedIn() ? SocialMotor::userName() : std::string("-"));
    PutText(expa, Utils::FormatNumber(p->expaPoints, " "));
    PutText(coins, Utils::FormatNumber(p->collectedCoins, " "));
    PutText(bricks, Utils::FormatNumber(p->brokenBricks, " "));
    PutText(mobs, Utils::FormatNumber(p->killedEnemies, " "));
    PutText(time, Utils::FormatTime(p->timeInGame, false, true));
    PutText(score, Utils::FormatNumber(p->totalScore(), " "));
}

} // namespace game
