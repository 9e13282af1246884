#include "game/services/Highscores.hpp"

namespace game {

namespace {
bool initialized = false;
}

void Highscores::Initialize() {
    initialized = true;
}

bool Highscores::IsInitialized() {
    return initialized;
}

} // namespace game
