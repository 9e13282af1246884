// Cost of the UI per frame: a HUD-sized canvas (buttons, labels, bars) and a scroll view holding a
// fitted list of labelled rows, with one finger dragging the list and one holding a button.
// Layout and routing alone (no display), the same with drawing (headless software renderer), and
// hit testing one point.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "bench/AllocCount.hpp"
#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Display.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/ContentSizeFitter.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectMask.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiSystem.hpp"
#include "engine/ui/VerticalLayoutGroup.hpp"

namespace {

using namespace engine;

// A world with its input and a canvas, driven by made-up touch events. The member order matters:
// input is a reference obtained from w, so w must be declared first. The system added in the
// constructor captures this, so the scene must stay at one address.
struct UiScene {
    std::vector<SDL_Event> events;
    World w;
    Input& input = Input::Of(w);
    Canvas* canvas = nullptr;

    explicit UiScene(int rows) {
        input.SetWindowSize({1280, 720});
        // BeginFrame comes before the queued events, so they count towards the frame that is
        // starting. clear() keeps the vector's capacity, and later frames queue their events
        // without growing it.
        w.AddSystem(Phase::PreUpdate, [this] {
            input.BeginFrame();
            for (auto& e : events)
                input.HandleEvent(e);
            events.clear();
        });
        Object* c = w.CreateObject("Canvas");
        c->AddComponent<RectTransform>();
        c->AddComponent<CanvasScaler>()->referenceResolution = {1280, 720};
        canvas = c->AddComponent<Canvas>();
        // The HUD: eight buttons with icons and counts, two bars, a few labels.
        for (int i = 0; i < 8; ++i) {
            Object* b = Place("Button", c, {80.0f + 140 * float(i), 640}, {120, 100});
            b->AddComponent<Image>();
            b->AddComponent<Button>()->control = i == 0 ? "jump" : "";
            Object* icon = Place("Icon", b, {60, 60}, {64, 64});
            // The icon covers the middle of its button (28 to 92 on both axes of a 120 x 100
            // button), just where the holding finger lands, so it must not take the hit itself.
            icon->AddComponent<Image>()->raycastTarget = false;
            Object* count = Place("Count", b, {90, 20}, {60, 30});
            auto* t = count->AddComponent<Text>();
            t->text = std::to_string(i * 3);
            t->outlineWidth = 2;
        }
        for (int i = 0; i < 2; ++i) {
            Object* bar = Place("Bar", c, {200, 560.0f - 40 * float(i)}, {300, 24});
            auto* img = bar->AddComponent<Image>();
            img->imageType = ImageType::Filled;
            img->fillAmount = 0.6f;
        }
        for (int i = 0; i < 4; ++i) {
            Object* l = Place("Label", c, {1100, 560.0f - 40 * float(i)}, {300, 36});
            auto* t = l->AddComponent<Text>();
            t->text = "Coins 12,345";
            t->shadow = true;
        }
        Object* view = Place("View", c, {640, 280}, {500, 400});
        view->AddComponent<Image>();
        view->AddComponent<RectMask>();
        auto* scroll = view->AddComponent<ScrollRect>();
        Object* co = w.CreateObject("Content", view);
        auto* content = co->AddComponent<RectTransform>();
        // Anchored along the view's whole top edge with the pivot at the top, the content follows
        // the view's width and grows downwards as rows are added.
        content->anchorMin = {0, 1};
        content->anchorMax = {1, 1};
        content->pivot = {0.5f, 1};
        // Rows are 48 high with gaps of 4, so 30 rows need 30 * 48 + 29 * 4 = 1556 units. That is
        // far more than the 400 of the view, so there is something to scroll.
        co->AddComponent<VerticalLayoutGroup>()->spacing = 4;
        co->AddComponent<ContentSizeFitter>();
        scroll->content = Handle<RectTransform>(content);
        for (int i = 0; i < rows; ++i) {
            Object* row = w.CreateObject("Row", co);
            row->AddComponent<RectTransform>()->sizeDelta = {0, 48};
            row->AddComponent<Image>()->color = {1, 1, 1, 0.2f};
            Object* name = Place("Name", row, {150, 24}, {280, 40});
            name->AddComponent<Text>()->text = "Player " + std::to_string(i + 1);
        }
    }
    // Both anchors sit on the parent's bottom-left corner, so the centre is measured from there
    // with y upwards, and the size does not depend on the parent's.
    Object* Place(const char* name, Object* parent, Vec2 centre, Vec2 size) {
        Object* o = w.CreateObject(name, parent);
        auto* rt = o->AddComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->anchoredPosition = centre;
        rt->sizeDelta = size;
        return o;
    }
    // Queues a touch event for the next frame's PreUpdate. SDL gives touch positions as fractions
    // of the window, so the divisors must match the window size set in the constructor: (640, 440)
    // becomes (0.5, 0.611).
    void Finger(Uint32 type, int64_t id, Vec2 windowPoint) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        e.tfinger.x = windowPoint.x / 1280;
        e.tfinger.y = windowPoint.y / 720;
        events.push_back(e);
    }
    void Run(benchmark::State& state) {
        // Window y runs down while canvas y runs up: 720 - 440 = 280 puts this finger on the
        // centre of the scroll view, and 720 - 80 = 640 puts the second on the first button.
        Finger(SDL_FINGERDOWN, 1, {640, 440});
        Finger(SDL_FINGERDOWN, 2, {80, 80});
        int k = 0;
        auto frame = [&] {
            // The finger goes from y 440 to 170 in steps of 30 and then jumps back, so it has
            // moved in nearly every frame and the list keeps scrolling.
            Finger(SDL_FINGERMOTION, 1, {640, 440 - 30 * float(k++ % 10)});
            w.Frame(1 / 60.0f);
        };
        bench::TimeFrames(state, 10, frame);
    }
};

void BM_UiLayoutAndRouting(benchmark::State& state) {
    // Benchmarks share one process, so a display opened by an earlier one may still be there.
    if (Display::Get()) Display::Close(); // layout and routing only
    UiScene s(static_cast<int>(state.range(0)));
    s.Run(state);
}
BENCHMARK(BM_UiLayoutAndRouting)->Arg(30)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_UiFrameWithDrawing(benchmark::State& state) {
    if (!Display::Get()) {
        DisplayOptions o;
        o.headless = true;
        Display::Open(o);
    }
    {
        // The inner block destroys the scene, and the world in it, before the display is closed.
        UiScene s(static_cast<int>(state.range(0)));
        s.Run(state);
    }
    Display::Close();
}
BENCHMARK(BM_UiFrameWithDrawing)->Arg(30)->Unit(benchmark::kMillisecond);

void BM_UiRaycast(benchmark::State& state) {
    if (Display::Get()) Display::Close();
    UiScene s(200);
    // One frame lays the canvas out, so the points below are tested against finished rects.
    s.w.Frame(1 / 60.0f);
    UiSystem& ui = UiSystem::Of(s.w);
    int k = 0;
    for (auto _ : state) {
        Vec2 p{float(k * 37 % 1280), float(k * 53 % 720)};
        ++k;
        benchmark::DoNotOptimize(ui.Raycast(p));
    }
}
BENCHMARK(BM_UiRaycast);

} // namespace
