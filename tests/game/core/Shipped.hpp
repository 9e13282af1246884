#pragma once
// The shipped configuration (assets/configuration.json), loaded once per test program.
#include <filesystem>

#include "game/core/Configuration.hpp"

namespace game::testing {

inline const Configuration& Shipped() {
    static const Configuration c =
        Configuration::Load(std::filesystem::path(SB_SOURCE_DIR) / "assets" / "configuration.json");
    return c;
}

} // namespace game::testing
