/*
 * Picks the canvas scaling axis once, on waking: 1024 by 768 gives 1.33 and switches to width,
 * 1920 by 1080 gives 1.78 and keeps the authored setting.
 */
#include "game/ui/AlignerPadScreen.hpp"

#include "engine/app/Application.hpp"
#include "engine/core/Registry.hpp"
#include "engine/ui/CanvasScaler.hpp"

namespace game {

SB_COMPONENT(AlignerPadScreen) {}

void AlignerPadScreen::Awake() {
    const engine::Vec2 screen = engine::Application::ScreenSize();
    if (!IsPadScreen(screen.x, screen.y)) return;
    if (auto* scaler = GetComponent<engine::CanvasScaler>()) scaler->matchWidthOrHeight = 0;
}

} // namespace game
