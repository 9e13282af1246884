#pragma once
// GoogleTest prints a profile as its JSON text.
#include <ostream>

#include "game/core/PlayerData.hpp"

namespace game {

inline void PrintTo(const PlayerData& p, std::ostream* os) {
    *os << p.ToJsonText();
}

} // namespace game
