#pragma once
// Shared set-up of the UI tests: a world whose PreUpdate feeds the input as the app does (begin the
// frame, then the queued SDL events and injections), a 1280 x 720 window and helpers to build
// canvases and controls in code.
#include <SDL.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/UiSystem.hpp"

namespace engine::test {

class UiWorld {
public:
    static constexpr float W = 1280, H = 720;

    UiWorld() : input(Input::Of(world)) {
        input.SetWindowSize({W, H});
        // Registered before the UI exists, so it runs first in PreUpdate, as the app's pump does.
        world.AddSystem(Phase::PreUpdate, [this] {
            input.BeginFrame();
            for (auto& e : events)
                input.HandleEvent(e);
            events.clear();
            auto now = std::move(injections);
            injections.clear();
            for (auto& f : now)
                f();
        });
    }

    /// A canvas over the whole window, scaled from 1280 x 720 by width.
    Canvas* MakeCanvas(const std::string& name = "Canvas", int sortOrder = 0) {
        Object* o = world.CreateObject(name);
        o->AddComponent<RectTransform>();
        auto* scaler = o->AddComponent<CanvasScaler>();
        scaler->referenceResolution = {W, H};
        auto* c = o->AddComponent<Canvas>();
        c->sortOrder = sortOrder;
        return c;
    }
    /// A rectangle pinned at the parent's bottom-left corner, centred at `centre` (canvas units, y up).
    static RectTransform* Place(Object* o, Vec2 centre, Vec2 size) {
        auto* rt = o->GetComponent<RectTransform>();
        if (!rt) rt = o->AddComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->anchoredPosition = centre;
        rt->sizeDelta = size;
        return rt;
    }
    Image* MakeImage(Object* parent, const std::string& name, Vec2 centre, Vec2 size) {
        Object* o = world.CreateObject(name, parent);
        Place(o, centre, size);
        return o->AddComponent<Image>();
    }
    /// A button whose handlers log "LABEL.down", "LABEL.up", "LABEL.click".
    Button* MakeButton(Object* parent, const std::string& name, const std::string& label, Vec2 centre,
                       Vec2 size) {
        Image* img = MakeImage(parent, name, centre, size);
        auto* b = img->object().AddComponent<Button>();
        b->onPointerDownHandler = [this, label] { log.push_back(label + ".down"); };
        b->onPointerUpHandler = [this, label] { log.push_back(label + ".up"); };
        b->onClickHandler = [this, label] { log.push_back(label + ".click"); };
        return b;
    }

    /// A scroll view (an image with a ScrollRect) whose "Content" child spans its width, hangs from
    /// its top and is `contentHeight` tall.
    ScrollRect* MakeScrollView(Object* parent, const std::string& name, Vec2 centre, Vec2 size,
                               float contentHeight) {
        Image* view = MakeImage(parent, name, centre, size);
        auto* scroll = view->object().AddComponent<ScrollRect>();
        auto* content = world.CreateObject("Content", &view->object())->AddComponent<RectTransform>();
        content->anchorMin = {0, 1};
        content->anchorMax = {1, 1};
        content->pivot = {0.5f, 1};
        content->sizeDelta = {0, contentHeight};
        scroll->content = Handle<RectTransform>(content);
        return scroll;
    }

    // --- input, applied at the start of the next frame
    /// Canvas point (y up) to a window point (y down); the canvas is 1:1 with the window here.
    static Vec2 Win(Vec2 canvas) { return {canvas.x, H - canvas.y}; }
    void Finger(Uint32 type, int64_t id, Vec2 canvasPoint) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        Vec2 w = Win(canvasPoint);
        e.tfinger.x = w.x / W;
        e.tfinger.y = w.y / H;
        events.push_back(e);
    }
    void Down(int64_t id, Vec2 p) { Finger(SDL_FINGERDOWN, id, p); }
    void Move(int64_t id, Vec2 p) { Finger(SDL_FINGERMOTION, id, p); }
    void Up(int64_t id, Vec2 p) { Finger(SDL_FINGERUP, id, p); }
    void Inject(std::function<void()> f) { injections.push_back(std::move(f)); }
    /// One finger down and up at `p`, a frame each.
    void Tap(int64_t id, Vec2 p) {
        Down(id, p);
        Step();
        Up(id, p);
        Step();
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            world.Frame(1 / 60.0f);
    }
    UiSystem& Ui() { return UiSystem::Of(world); }

    // Before the world: handlers still log while the world tears its objects down.
    std::vector<std::string> log;
    std::vector<SDL_Event> events;
    std::vector<std::function<void()>> injections;
    World world;
    Input& input;
};

} // namespace engine::test
