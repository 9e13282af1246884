// Steady frames of layout, routing and drawing allocate nothing, with fingers held and dragging.
#include "UiTestSupport.hpp"
#include "engine/render/Display.hpp"
#include "engine/ui/ContentSizeFitter.hpp"
#include "engine/ui/RectMask.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/VerticalLayoutGroup.hpp"
#include "tests/AllocationCounter.hpp"
#include "tests/engine/render/RenderTestSupport.hpp"

namespace engine::test {
namespace {

// Runs a busy screen with three fingers down and counts heap allocations over sixty frames, which
// must be zero. Buttons, a scrolling list of texts and a slider are built first, then thirty
// frames run uncounted so that buffers can reach their working size. The world lives in an inner
// scope, so it is gone before the display it draws to is closed.
TEST(UiAllocation, SteadyFramesAllocateNothing) {
    TestDisplay();
    {
        UiWorld ui;
        Canvas* canvas = ui.MakeCanvas();
        Object* root = &canvas->object();
        for (int i = 0; i < 4; ++i) {
            Button* b = ui.MakeButton(root, "Button" + std::to_string(i), "B", {100.0f + 150 * float(i), 600},
                                      {120, 80});
            b->control = i == 0 ? "jump" : "";
        }
        // A scroll view with a fitted list of labelled rows.
        ScrollRect* scroll = ui.MakeScrollView(root, "View", {640, 300}, {400, 300}, 0);
        scroll->object().AddComponent<RectMask>();
        RectTransform* content = scroll->content.Get();
        Object* co = &content->object();
        // Thirty rows of 40 units with 29 gaps of 4 come to 1316 units, far more than the 300-unit
        // view, so there is something to scroll.
        co->AddComponent<VerticalLayoutGroup>()->spacing = 4;
        co->AddComponent<ContentSizeFitter>();
        for (int i = 0; i < 30; ++i) {
            Object* row = ui.world.CreateObject("Row", co);
            row->AddComponent<RectTransform>()->sizeDelta = {0, 40};
            auto* t = row->AddComponent<Text>();
            t->text = "Row number " + std::to_string(i);
            t->outlineWidth = 1;
        }
        Image* track = ui.MakeImage(root, "Slider", {640, 60}, {400, 30});
        track->object().AddComponent<Slider>();

        // One finger drags the list back and forth; another holds a button; a third holds the slider.
        ui.Down(1, {640, 300});
        ui.Down(2, {100, 600});
        ui.Down(3, {600, 60});
        auto frame = [&](int k) {
            ui.Move(1, {640, 300 + 40 * float(k % 8)});
            ui.Move(3, {500 + 10 * float(k % 10), 60});
            ui.Step();
        };
        // Warm-up: the event queue, for one, keeps its capacity when cleared, so later frames can
        // refill it without allocating.
        for (int k = 0; k < 30; ++k)
            frame(k);
        AllocationCounter allocations;
        for (int k = 30; k < 90; ++k)
            frame(k);
        EXPECT_EQ(allocations.Stop(), 0);
        // The last frame is k = 89, and 89 % 8 = 1 leaves the finger at y 340, away from its start
        // at 300.
        EXPECT_NE(content->anchoredPosition.y, 0) << "the drag did move the list";
    }
    Display::Close();
}

} // namespace
} // namespace engine::test
