#include "game/services/AdManager.hpp"

namespace game {

namespace {
bool initialized = false;
}

void AdManager::Initialize() {
    initialized = true;
}

bool AdManager::IsInitialized() {
    return initialized;
}

} // namespace game
