// CPU cost of drawing headless (software renderer, 1280 x 720): a frame of 2,000 sprites, a frame of
// a screen-filling tile grid, and rasterising one SVG sprite.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/AllocCount.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Display.hpp"
#include "engine/render/DrawContext.hpp"
#include "engine/render/Font.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"

namespace {

engine::Display& BenchDisplay() {
    if (engine::Display* d = engine::Display::Get()) return *d;
    engine::DisplayOptions o;
    o.headless = true;
    return engine::Display::Open(o);
}

engine::Camera* AddCamera(engine::World& w) {
    auto* cam = w.CreateObject("Main Camera")->AddComponent<engine::Camera>();
    cam->object().SetTag("MainCamera");
    cam->orthographicSize = 5.625f; // 64 px per unit at 720 px
    return cam;
}

// Game sprites spread over the view, a few of them rotated, mirrored, tinted or greyed.
void BM_RenderSprites(benchmark::State& state) {
    BenchDisplay();
    engine::World w;
    AddCamera(w);
    const char* paths[] = {"sprites/items/coin_0.svg", "sprites/items/axe.svg",
                           "sprites/characters/rufo/idle_0.svg", "sprites/items/chest_closed.svg"};
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        auto* o = w.CreateObject("S");
        o->SetPosition(
            engine::Vec3{-9.5f + float(i % 40) * 0.5f, -5 + float((i / 40) % 20) * 0.5f, float(i % 7)});
        if (i % 5 == 0) o->SetRotation(float(i % 360));
        if (i % 3 == 0) o->SetLocalScale({-1, 1});
        auto* r = o->AddComponent<engine::SpriteRenderer>();
        r->sprite = engine::AssetRef<engine::Sprite>(paths[i % 4]);
        r->sortingOrder = i % 11;
        if (i % 13 == 0) r->color = {1, 0.5f, 0.5f, 0.7f};
        if (i % 17 == 0) r->material = engine::SpriteMaterial::Greyscale;
    }
    // loads, uploads, grows buffers
    bench::TimeFrames(state, 5, [&] { w.Frame(1 / 60.0f); });
    state.counters["batches"] = BenchDisplay().Context().Stats().batches;
}
BENCHMARK(BM_RenderSprites)->Arg(2000)->Unit(benchmark::kMillisecond);

// The engine's own share of such a frame: culling and sorting 2,000 renderers whose colour is too faint
// to draw, so the software rasteriser has nothing to do.
void BM_CullAndSortSprites(benchmark::State& state) {
    BenchDisplay();
    engine::World w;
    AddCamera(w);
    auto coin = engine::Sprite::Load("sprites/items/coin_0.svg");
    for (int i = 0; i < 2000; ++i) {
        auto* o = w.CreateObject("S");
        o->SetPosition(engine::Vec2{-9.5f + float(i % 40) * 0.5f, -5 + float((i / 40) % 20) * 0.5f});
        auto* r = o->AddComponent<engine::SpriteRenderer>();
        r->SetSprite(coin);
        r->sortingOrder = i % 11;
        r->color.a = 0.001f; // drawn (submitted) but almost nothing to blend
    }
    auto& rs = engine::RenderSystem::Of(w);
    rs.SetPresent(false);
    for (int i = 0; i < 5; ++i)
        w.Frame(1 / 60.0f);
    bench::TimeFrames(state, 0, [&] { rs.Render(); });
}
BENCHMARK(BM_CullAndSortSprites)->Unit(benchmark::kMillisecond);

// A tile map renderer's work: every cell of the screen from a tileset sheet, each frame.
class TileGridRenderer : public engine::Renderer2D {
public:
    std::vector<std::shared_ptr<engine::Sprite>> tiles;
    int cols = 0, rows = 0;
    engine::Rect Bounds() const override { return {0, 0, float(cols), float(rows)}; }
    void Draw(engine::DrawContext& ctx) override {
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < cols; ++x) {
                const auto& t = tiles[size_t(x * 7 + y * 3) % tiles.size()];
                ctx.DrawSprite(*t, engine::Affine{1, 0, 0, 1, float(x) + 0.5f, float(y)});
            }
    }
};

void BM_RenderTileGrid(benchmark::State& state) {
    BenchDisplay();
    engine::World w;
    auto* cam = AddCamera(w);
    cam->object().SetPosition(engine::Vec2{10, 5.625f});
    auto* grid = w.CreateObject("Grid")->AddComponent<TileGridRenderer>();
    grid->cols = 21; // 20 x 11.25 units in view, plus the cut column and row
    grid->rows = 12;
    for (int i = 0; i < 24; ++i)
        grid->tiles.push_back(engine::Sprite::Region("sprites/tiles/world1.svg",
                                                     {float(i % 8) * 64, float(i / 8) * 64, 64, 64}));
    bench::TimeFrames(state, 5, [&] { w.Frame(1 / 60.0f); });
    state.counters["tiles"] = grid->cols * grid->rows;
}
BENCHMARK(BM_RenderTileGrid)->Unit(benchmark::kMillisecond);

// A heads-up display's worth of text each frame: 24 short strings, some outlined, some Cyrillic.
void BM_RenderText(benchmark::State& state) {
    BenchDisplay();
    engine::World w;
    AddCamera(w);
    engine::Font& font = engine::Font::Default();
    engine::RenderSystem::Of(w).AddOverlay(0, [&](engine::DrawContext& ctx) {
        engine::TextStyle st;
        st.size = 24;
        for (int i = 0; i < 24; ++i) {
            st.outlineWidth = i % 3 == 0 ? 2.0f : 0.0f;
            st.shadow = i % 4 == 0;
            ctx.DrawTextScreen(font, i % 2 ? "Coins: 1250  Time: 03:12" : "Монеты: 1250  Время: 03:12",
                               {float(20 + (i % 3) * 420), float(20 + (i / 3) * 80), 400, 60}, st);
        }
    });
    bench::TimeFrames(state, 5, [&] { w.Frame(1 / 60.0f); });
}
BENCHMARK(BM_RenderText)->Unit(benchmark::kMillisecond);

// Loading one SVG sprite: parse, rasterise at 64 px per unit, pack into the atlas.
void BM_RasteriseSvgSprite(benchmark::State& state) {
    BenchDisplay();
    const char* paths[] = {"sprites/characters/rufo/idle_0.svg", "sprites/items/coin_0.svg",
                           "sprites/items/chest_closed.svg"};
    const char* path = paths[state.range(0)];
    for (auto _ : state) {
        engine::AssetCache<engine::Sprite>::Clear();
        auto s = engine::Sprite::Load(path);
        benchmark::DoNotOptimize(s.get());
    }
    state.SetLabel(path);
}
BENCHMARK(BM_RasteriseSvgSprite)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

} // namespace
