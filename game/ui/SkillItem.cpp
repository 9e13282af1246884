/*
 * Fills one skill's row from the profile and the configuration and spends skill points when its
 * button is pressed. GetAndShowData reads both, writes the labels and leaves its verdict in
 * buttonEnabled and costToUp, which the getters and IsPossibleToUp(false) hand out afterwards.
 * OnButtonUp passes the purchase to SkillUpgrades::Up and redraws the row on success. Start just
 * subscribes to language changes, so the first fill has to come from a call to GetAndShowData.
 */
#include "game/ui/SkillItem.hpp"

#include "engine/core/Registry.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/Configuration.hpp"
#include "game/core/DataManager.hpp"
#include "game/core/Localizator.hpp"
#include "game/core/LocalizedText.hpp"
#include "game/core/PlayerData.hpp"
#include "game/core/Utils.hpp"
#include "game/quests/SkillUpgrades.hpp"
#include "game/sound/SoundPlayer.hpp"
#include "game/sound/Sounds.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

SB_COMPONENT(SkillItem) {
    t.Field("skillId", &SkillItem::skillId);
    t.Field("textSkillValue", &SkillItem::textSkillValue);
    t.Field("textCost", &SkillItem::textCost);
    t.Field("textIncrement", &SkillItem::textIncrement);
    t.Field("buttonImage", &SkillItem::buttonImage);
    t.Method("OnButtonUp", &SkillItem::OnButtonUp);
}

namespace {

/// The value the hero plays with: the invested points' value plus the hero's bonus.
float SkillRowValue(const PlayerData& p, const Configuration& c, const std::string& id) {
    if (id == "health_points") return static_cast<float>(p.healthPoints(c));
    if (id == "initial_projectiles") return static_cast<float>(p.initialPprojectiles(c));
    if (id == "attack_speed") return p.attackSpeed(c);
    if (id == "jump_force") return p.jumpForce(c);
    if (id == "move_speed") return p.moveSpeed(c);
    // An id not matched above shows as 0, so a new skill needs its own line here.
    return 0;
}

std::string SkillRowText(const std::string& key) {
    const Localizator* loc = DataManager::Localizator();
    // Without a localizator the key itself becomes the text.
    return loc ? loc->GetString(key) : key;
}

void SkillRowLabel(LocalizedText* label, const std::string& text) {
    if (!label) return;
    label->key.clear(); // composed here: a language switch rewrites it through the row
    label->SetTextDirect(text);
}

} // namespace

void SkillItem::Start() {
    if (auto* loc = DataManager::Localizator()) {
        subscription_ = loc->Subscribe([this] { GetAndShowData(); });
        subscribedTo_ = loc;
    }
}

// Unsubscribes only from the localizator that gave out the id: if DataManager now holds another
// one, the same number there could belong to a different subscriber.
void SkillItem::OnDestroy() {
    if (subscription_ != 0)
        if (auto* loc = DataManager::Localizator(); loc && loc == subscribedTo_) loc->Unsubscribe(subscription_);
    subscription_ = 0;
}

// With no profile or configuration yet, the labels, costToUp and buttonEnabled all keep their
// previous values.
void SkillItem::GetAndShowData() {
    const PlayerData* profile = DataManager::PlayerData();
    const Configuration* config = DataManager::GetConguration();
    if (!profile || !config) return;
    const Skill& skill = config->GetSkill(skillId);
    if (engine::Text* t = textSkillValue.Get())
        t->SetText(Utils::FormatFloat(SkillRowValue(*profile, *config, skillId)));
    if (!SkillUpgrades::AtMaximum(*profile, *config, skillId)) {
        costToUp = static_cast<std::uint16_t>(SkillUpgrades::CostToUp(*profile, *config, skillId));
        SkillRowLabel(textCost.Get(), SkillRowText("skill_up") + " " + std::to_string(costToUp));
        // A cost of 3 with 2 points in hand leaves the button off; so does a cost of 0, which is
        // never offered as a free step.
        buttonEnabled = costToUp != 0 && profile->skillPoints() >= costToUp;
    } else {
        costToUp = 0;
        // SetText is given a table key here, while SkillRowLabel writes a line already composed
        // and clears the key.
        if (LocalizedText* cost = textCost.Get()) cost->SetText("max_level");
        buttonEnabled = false;
    }
    if (engine::Image* image = buttonImage.Get()) image->color = engine::Color{1, 1, 1, buttonEnabled ? 1.0f : 0.5f};
    SkillRowLabel(textIncrement.Get(),
                  "+" + Utils::FormatFloat(skill.increment) + " " + SkillRowText(skill.keyIncrementDesc));
}

void SkillItem::OnButtonUp() {
    PlayerData* profile = DataManager::PlayerData();
    const Configuration* config = DataManager::GetConguration();
    if (profile && config) {
        const SkillUpgrades::Result result = SkillUpgrades::Up(*profile, *config, skillId);
        if (result == SkillUpgrades::Result::Upgraded) {
            // The callback runs before the redraw, so whatever it changes in the profile already
            // shows in this row.
            if (onUpSkill) onUpSkill();
            GetAndShowData();
            if (Sounds::instance) SoundPlayer::PlaySound(Sounds::instance->powerup);
        } else if (UIManager* ui = UIManager::Instance; ui && !SkillUpgrades::RefusalKey(result).empty()) {
            ui->OneShotPrintKey(std::string(SkillUpgrades::RefusalKey(result)));
        }
    }
    Sounds::PlayButtonSound();
}

// With `closed`, the answer comes straight from the profile and costToUp is refreshed too;
// buttonEnabled and the labels stay as they were until the next GetAndShowData.
bool SkillItem::IsPossibleToUp(bool closed) {
    if (!closed) return buttonEnabled;
    const PlayerData* profile = DataManager::PlayerData();
    const Configuration* config = DataManager::GetConguration();
    if (!profile || !config) return false;
    costToUp = static_cast<std::uint16_t>(SkillUpgrades::CostToUp(*profile, *config, skillId));
    return SkillUpgrades::IsPossibleToUp(*profile, *config, skillId);
}

} // namespace game
