#include "engine/app/WindowPlacement.hpp"

#include <algorithm>

#include "engine/storage/Settings.hpp"

namespace engine {

namespace {
constexpr const char* kX = "x";
constexpr const char* kY = "y";
constexpr const char* kWidth = "width";
constexpr const char* kHeight = "height";
constexpr const char* kFullscreen = "fullscreen";
// A window can be dragged back when this much of its top strip is on a screen.
constexpr float kGrabWidth = 96, kGrabHeight = 24;

float Overlap(float a0, float a1, float b0, float b1) {
    return std::max(0.0f, std::min(a1, b1) - std::max(a0, b0));
}
} // namespace

std::optional<WindowPlacement> WindowPlacement::Load(const Settings& store) {
    constexpr int kNone = -1;
    WindowPlacement p;
    p.width = store.GetInt(kWidth, kNone);
    p.height = store.GetInt(kHeight, kNone);
    if (p.width <= 0 || p.height <= 0) return std::nullopt;
    p.placed = store.HasKey(kX) && store.HasKey(kY);
    p.x = store.GetInt(kX, 0);
    p.y = store.GetInt(kY, 0);
    p.fullscreen = store.GetInt(kFullscreen, 0) != 0;
    return p;
}

void WindowPlacement::Save(Settings& store) const {
    store.SetInt(kWidth, width);
    store.SetInt(kHeight, height);
    if (placed) {
        store.SetInt(kX, x);
        store.SetInt(kY, y);
    } else {
        store.DeleteKey(kX);
        store.DeleteKey(kY);
    }
    store.SetInt(kFullscreen, fullscreen ? 1 : 0);
}

WindowPlacement WindowPlacement::FitTo(std::span<const Rect> screens) const {
    if (screens.empty()) return *this;
    WindowPlacement p = *this;
    // The screen it is on: the one its top strip overlaps most (the first when none).
    const Rect* on = nullptr;
    float best = 0;
    if (placed)
        for (const Rect& s : screens) {
            const float a = Overlap(float(x), float(x + width), s.x, s.x + s.w) *
                            Overlap(float(y), float(y) + kGrabHeight, s.y, s.y + s.h);
            if (a > best) best = a, on = &s;
        }
    // Its size first (the screen it is on bounds it), then whether its top strip can be grabbed.
    const auto fit = [&](const Rect& screen) {
        p.width = std::clamp(width, kMinWidth, std::max(kMinWidth, int(screen.w)));
        p.height = std::clamp(height, kMinHeight, std::max(kMinHeight, int(screen.h)));
    };
    fit(on ? *on : screens.front());
    const bool grabbable = on && Overlap(float(x), float(x + p.width), on->x, on->x + on->w) >= kGrabWidth &&
                           Overlap(float(y), float(y) + kGrabHeight, on->y, on->y + on->h) >= kGrabHeight;
    if (!grabbable) {
        p.placed = false;
        fit(screens.front());
    }
    return p;
}

} // namespace engine
