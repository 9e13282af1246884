/*
 * Builds a grid of enemy cards once, in Awake. It first collects the entries whose picture exists
 * and then places them, because centring the last row requires the final number of cards.
 */
#include "game/ui/UIInfoEnemyList.hpp"

#include <algorithm>
#include <vector>

#include "engine/core/Object.hpp"
#include "engine/core/World.hpp"
#include "engine/storage/Resources.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/ui/UIInfoEnemy.hpp"

namespace game {

SB_COMPONENT(UIInfoEnemyList) {
    t.Field("cardPrefab", &UIInfoEnemyList::cardPrefab);
    t.Field("first", &UIInfoEnemyList::first);
    t.Field("count", &UIInfoEnemyList::count);
    t.Field("columns", &UIInfoEnemyList::columns);
    t.Field("cell", &UIInfoEnemyList::cell);
}

void UIInfoEnemyList::Awake() {
    if (cardPrefab.empty()) return;
    const auto& list = UIInfoEnemy::DataBase().enemies;
    const int total = static_cast<int>(list.size());
    // The end is cut to the database: first 2 and count 3 with 4 entries give 2 and 3.
    const int end = count > 0 ? std::min(total, first + count) : total;
    const int perRow = std::max(1, columns);
    std::vector<int> shown;
    for (int i = std::max(0, first); i < end; ++i)
        if (engine::Resources::Find(list[static_cast<size_t>(i)].picture)) shown.push_back(i);
    const int n = static_cast<int>(shown.size());
    for (int i : shown) {
        engine::Object* card = world().Instantiate(cardPrefab, &object());
        // Has to be set before the card's Start, which reads it to choose the entry.
        if (auto* info = card->GetComponent<UIInfoEnemy>()) info->index = i;
        if (auto* rt = card->GetComponent<engine::RectTransform>()) {
            const int row = cards / perRow, col = cards % perRow;
            const int inRow = std::min(perRow, n - row * perRow);
            // Rows centred, from the top down.
            rt->anchorMin = rt->anchorMax = {0.5f, 1};
            rt->pivot = {0.5f, 1};
            // With 6 cards, 4 columns and the default cell, the top row sits at x -360, -120, 120
            // and 360; the second holds 2 cards at -120 and 120, with y at -300.
            rt->anchoredPosition = {(static_cast<float>(col) - static_cast<float>(inRow - 1) / 2) * cell.x,
                                    -static_cast<float>(row) * cell.y};
        }
        ++cards;
    }
}

} // namespace game
