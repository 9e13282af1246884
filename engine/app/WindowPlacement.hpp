#pragma once
// Where the desktop window was when the game last closed: its size and place in points and whether it
// filled the screen. Kept in the data folder ("window.json"), so the next start opens the window the
// same way; the place is checked against the screens there are then (a screen unplugged since, or a
// smaller one, must not leave the window out of reach). Headless runs neither read nor write it, and
// a --window or --fullscreen on the command line wins over it.
#include <optional>
#include <span>

#include "engine/core/Vector.hpp"

namespace engine {

class Settings;

struct WindowPlacement {
    static constexpr const char* kFile = "window.json";
    static constexpr int kMinWidth = 320, kMinHeight = 240;

    int x = 0, y = 0, width = 1280, height = 720;
    bool placed = false; ///< x, y are known (else the window is centred)
    bool fullscreen = false;

    /// What `store` holds; nullopt when it holds no usable size (none kept yet, or values that are
    /// not numbers or not positive).
    static std::optional<WindowPlacement> Load(const Settings& store);
    /// Writes it to `store` (which writes its file at once).
    void Save(Settings& store) const;
    /// Fitted to the screens there are now (their usable areas, in points): no larger than the screen
    /// it is on, no smaller than kMinWidth x kMinHeight, and centred when too little of its top edge
    /// (where its title bar is) would be on any screen to grab it. No screens: as it is.
    WindowPlacement FitTo(std::span<const Rect> screens) const;
};

} // namespace engine
