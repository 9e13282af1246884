/*
 * Builds a grid of hero cards from the configuration, once, in Awake. Heroes without an avatar in
 * the resources are dropped before the layout, so they leave no gap. Each card's parts are looked
 * up by child name, and a part the prefab lacks is skipped.
 */
#include "game/ui/UIInfoHeroList.hpp"

#include <algorithm>
#include <vector>

#include "engine/core/Object.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/storage/Resources.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/core/Configuration.hpp"
#include "game/core/DataManager.hpp"
#include "game/core/LocalizedText.hpp"

namespace game {

SB_COMPONENT(UIInfoHeroList) {
    t.Field("cardPrefab", &UIInfoHeroList::cardPrefab);
    t.Field("columns", &UIInfoHeroList::columns);
    t.Field("cell", &UIInfoHeroList::cell);
}

void UIInfoHeroList::Awake() {
    if (cardPrefab.empty()) return;
    if (const Configuration* config = DataManager::GetConguration()) Fill(*config);
}

// The collected pointers refer into config.playerHeroes, so that list must not change while the
// cards are made.
void UIInfoHeroList::Fill(const Configuration& config) {
    std::vector<const Hero*> drawn;
    for (const Hero& hero : config.playerHeroes)
        if (!hero.avatar.empty() && engine::Resources::Find(hero.avatar)) drawn.push_back(&hero);
    const int n = static_cast<int>(drawn.size());
    // At least one column, since perRow divides below.
    const int perRow = std::max(1, columns);
    for (int i = 0; i < n; ++i) {
        const Hero& hero = *drawn[static_cast<size_t>(i)];
        engine::Object* card = world().Instantiate(cardPrefab, &object());
        if (!card) return;
        card->SetName("Hero_" + hero.id);
        if (engine::Object* o = card->Find("Avatar"))
            if (auto* img = o->GetComponent<engine::Image>()) {
                img->SetSprite(engine::Sprite::Load(hero.avatar));
                img->preserveAspect = true;
            }
        // The hero's id doubles as the text key of the name, and the id plus "_desc" as that of
        // the description, so a new hero needs both entries in the table.
        if (engine::Object* o = card->Find("Name"))
            if (auto* text = o->GetComponent<LocalizedText>()) text->SetText(hero.id);
        if (engine::Object* o = card->Find("Description"))
            if (auto* text = o->GetComponent<LocalizedText>()) text->SetText(hero.id + "_desc");
        if (auto* rt = card->GetComponent<engine::RectTransform>()) {
            const int row = i / perRow, col = i % perRow;
            const int inRow = std::min(perRow, n - row * perRow);
            // Rows centred, from the top down.
            rt->anchorMin = rt->anchorMax = {0.5f, 1};
            rt->pivot = {0.5f, 1};
            // With 5 heroes in 3 columns, the first row sits at -1, 0 and 1 cell widths from the
            // centre, and the second, with 2 cards, at -0.5 and 0.5, one cell height lower.
            rt->anchoredPosition = {(static_cast<float>(col) - static_cast<float>(inRow - 1) / 2) * cell.x,
                                    -static_cast<float>(row) * cell.y};
        }
        // Collects the ids in card order, separated by commas: two heroes "a" and "b" give "a,b".
        // A hero is added only after its card was made.
        if (!shown.empty()) shown += ',';
        shown += hero.id;
    }
}

} // namespace game
