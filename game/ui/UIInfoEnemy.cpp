/*
 * Fills a card from one entry of an enemy database that all cards share. Start shows the entry
 * once and subscribes to the localizator; after that a language change rewrites just the name, as
 * the picture and figures do not depend on it.
 */
#include "game/ui/UIInfoEnemy.hpp"

#include <algorithm>
#include <string>

#include "engine/render/Sprite.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/DataManager.hpp"
#include "game/core/Localizator.hpp"
#include "game/core/LocalizedText.hpp"

namespace game {

SB_COMPONENT(UIInfoEnemy) {
    t.Field("index", &UIInfoEnemy::index);
    t.Field("picture", &UIInfoEnemy::picture);
    t.Field("textName", &UIInfoEnemy::textName);
    t.Field("health", &UIInfoEnemy::health);
    t.Field("damage", &UIInfoEnemy::damage);
    t.Field("expa", &UIInfoEnemy::expa);
}

// Loaded on the first call and kept until the program ends, so the pointers Entry returns stay
// valid.
const EnemyDataBase& UIInfoEnemy::DataBase() {
    static const EnemyDataBase db = EnemyDataBase::LoadAsset();
    return db;
}

const EnemyData* UIInfoEnemy::Entry() const {
    const auto& list = DataBase().enemies;
    if (list.empty()) return nullptr;
    // With 5 entries, index 9 shows entry 4 and index -1 shows entry 0; the empty list has to be
    // ruled out first, as the clamp would have no valid range.
    return &list[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(list.size()) - 1))];
}

void UIInfoEnemy::Start() {
    Show();
    if (Localizator* loc = DataManager::Localizator()) {
        subscription = loc->Subscribe([this] { ShowName(); });
        subscribedTo = loc;
    }
}

void UIInfoEnemy::OnDestroy() {
    Localizator* loc = DataManager::Localizator();
    // The id means something only to the localizator that issued it, so a replacement is left
    // alone.
    if (loc && loc == subscribedTo && subscription) loc->Unsubscribe(subscription);
    subscription = 0;
}

void UIInfoEnemy::Show() {
    const EnemyData* e = Entry();
    if (!e) return;
    if (engine::Image* img = picture.Get()) {
        img->SetSprite(engine::Sprite::Load(e->picture));
        img->preserveAspect = true;
    }
    if (engine::Text* t = health.Get()) t->SetText(std::to_string(e->health));
    if (engine::Text* t = damage.Get()) t->SetText(std::to_string(e->damage));
    if (engine::Text* t = expa.Get()) t->SetText(std::to_string(e->expa));
    ShowName();
}

void UIInfoEnemy::ShowName() {
    const EnemyData* e = Entry();
    if (LocalizedText* name = textName.Get(); name && e) name->SetTextDirect(e->GetName());
}

} // namespace game
