#pragma once
// The shop's prices: what an entry costs and in which currency.
#include <string>

#include "engine/core/Registry.hpp"

namespace game {

struct Shoping {
    enum class Currency { Coins = 0, Crystals = 1 };

    /// One priced entry: `id` is also the key of its title and, for a hero, the hero's id.
    struct ShopItem {
        std::string id;
        Currency currency = Currency::Coins;
        int value = 0;

        static void Describe(engine::RecordBuilder<ShopItem>& r) {
            r.Field("id", &ShopItem::id).Field("currency", &ShopItem::currency).Field("value", &ShopItem::value);
        }
    };
};

} // namespace game

SB_ENUM_NAMES(game::Shoping::Currency, "Coins", "Crystals");
