#pragma once
// Shared helpers of the render tests: one headless display for the whole test program (640 x 360
// drawable pixels, so a camera of orthographic size 2.8125 shows 64 px per unit), and screenshots
// read back from PNG.
#include <SDL.h>
#include <SDL_image.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Assets.hpp"
#include "engine/render/Display.hpp"

namespace engine::test {

constexpr int ScreenW = 640, ScreenH = 360;
constexpr float OrthoFor64 = 2.8125f; // half of 360 px / 64 px per unit

inline Display& TestDisplay() {
    if (Display* d = Display::Get()) return *d;
    DisplayOptions o;
    o.width = ScreenW;
    o.height = ScreenH;
    o.headless = true;
    return Display::Open(o);
}

/// Sprite fixtures as paths under the assets folder.
inline std::string Fixture(const std::string& name) {
    auto rel = std::filesystem::relative(
        std::filesystem::path(SB_SOURCE_DIR) / "tests/engine/render/fixtures" / name, AssetsDir());
    return rel.generic_string();
}

/// A frame written to PNG and read back with IMG_Load.
class Shot {
public:
    explicit Shot(const std::string& name) {
        path_ = (std::filesystem::path(SB_BINARY_DIR) / "render-tests" / (name + ".png")).string();
        EXPECT_TRUE(TestDisplay().SavePng(path_));
        SDL_Surface* raw = IMG_Load(path_.c_str());
        EXPECT_NE(raw, nullptr) << IMG_GetError();
        if (raw) {
            surface_ = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(raw);
        }
    }
    ~Shot() {
        if (surface_) SDL_FreeSurface(surface_);
    }
    Shot(const Shot&) = delete;
    Shot& operator=(const Shot&) = delete;
    /// Pixel as 0xRRGGBB.
    uint32_t At(int x, int y) const {
        if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return 0xdeadbe;
        auto* p = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4;
        return (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
    }
    int Width() const { return surface_ ? surface_->w : 0; }
    int Height() const { return surface_ ? surface_->h : 0; }
    const std::string& Path() const { return path_; }
    /// Pixels in the rectangle that differ from `background`.
    int CountNot(uint32_t background, int x0, int y0, int x1, int y1) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                n += At(x, y) != background;
        return n;
    }

private:
    std::string path_;
    SDL_Surface* surface_ = nullptr;
};

/// Readable colour for failure messages.
inline std::string Hex(uint32_t c) {
    char b[16];
    snprintf(b, sizeof b, "#%06x", c);
    return b;
}

} // namespace engine::test
