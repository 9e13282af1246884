#pragma once
// Sprites drawn side by side on the test display, one pixel of each read back: how the render tests
// see whether each picture reached the screen.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "tests/engine/render/RenderTestSupport.hpp"

namespace engine::test {

/// Draws `sprites` side by side from x = -4 (one unit apart) on black for one frame, saves the screen
/// as `shot` and reads, for each sprite, the pixel `pixelsUp` screen pixels above its position.
inline std::vector<uint32_t> DrawSpriteRow(const std::vector<std::shared_ptr<Sprite>>& sprites,
                                           const std::string& shot, int pixelsUp) {
    World w;
    auto* cam = w.CreateObject("Cam")->AddComponent<Camera>();
    cam->orthographicSize = OrthoFor64;
    cam->backgroundColor = Color::Black();
    for (size_t i = 0; i < sprites.size(); ++i) {
        auto* r = w.CreateObject("S")->AddComponent<SpriteRenderer>();
        r->SetSprite(sprites[i]);
        r->object().SetPosition(Vec2{-4 + float(i), 0});
    }
    w.Frame(1 / 60.0f);
    Shot s(shot);
    std::vector<uint32_t> out;
    for (size_t i = 0; i < sprites.size(); ++i)
        out.push_back(s.At(ScreenW / 2 + 64 * (-4 + int(i)), ScreenH / 2 - pixelsUp));
    return out;
}

} // namespace engine::test
