// Where pointers, bound controls and replayed clicks go, as a table of scenarios on one screen:
// buttons A (left) and B (right), an image that can cover A, a scroll view holding button C, and a
// world object under an empty spot.
#include <gtest/gtest.h>

#include "UiTestSupport.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/ScrollRect.hpp"

namespace engine::test {
namespace {

// Each scenario plays presses, moves, bound controls or queued clicks on a fresh Scene and
// compares the complete event log with the expected one, so extra events fail as surely as missing
// ones. Buttons write label.down, label.up and label.click into the same log as the world object's
// tap, which makes the order between them visible. Some scenarios push "|" into the log to show
// what had happened by that moment. The tests after the table cover what this log cannot show,
// such as scroll distance, messages and tint, and the stacking order of canvases and siblings.
class TapProbe : public Component {
public:
    // Not owned. It must be set right after the component is added, since a tap writes through it
    // without a check.
    std::vector<std::string>* log = nullptr;
    void OnWorldTap() override { log->push_back(object().name() + ".tap"); }
};

// The world picker and the log sink both capture this, so a Scene must stay where it was built and
// not be copied or moved.
struct Scene {
    UiWorld ui;
    Canvas* canvas = nullptr;
    Button *a = nullptr, *b = nullptr, *c = nullptr;
    Image* cover = nullptr;
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    Object* worldThing = nullptr;
    std::vector<std::string> logLines;
    // Centres in canvas units, with y counted upwards from the bottom. UiWorld::Win turns them
    // into the screen points that the picker and injected taps use.
    static constexpr Vec2 A{320, 360}, B{960, 360}, C{640, 100}, Empty{640, 600};

    Scene() {
        canvas = ui.MakeCanvas();
        Object* root = &canvas->object();
        a = ui.MakeButton(root, "ButtonA", "A", A, {200, 100});
        b = ui.MakeButton(root, "ButtonB", "B", B, {200, 100});
        // The cover shares A's centre and is larger, 300 x 200 over 200 x 100, and as a later
        // sibling it lies in front. It stays inactive until a scenario needs it.
        cover = ui.MakeImage(root, "Cover", A, {300, 200});
        cover->object().SetActive(false);
        // A scroll view 400 x 200 at the bottom centre; its content is 1000 tall, top-aligned.
        scroll = ui.MakeScrollView(root, "Scroll", {640, 100}, {400, 200}, 1000);
        content = scroll->content.Get();
        c = ui.MakeButton(&content->object(), "ButtonC", "C", {200, -100}, {300, 80});
        // C now hangs from the content's top left corner. The view's corner is at (440, 200), so
        // an offset of (200, -100) puts the button at (640, 100), which is Scene::C.
        c->GetRect()->anchorMin = c->GetRect()->anchorMax = {0, 1};
        // The world: anything that is not over the UI at Empty is "WorldThing".
        worldThing = ui.world.CreateObject("WorldThing");
        worldThing->AddComponent<TapProbe>()->log = &ui.log;
        // The picker answers only within 50 of Empty, so a stray tap elsewhere cannot reach the
        // world unless a scenario installs a wider picker.
        ui.Ui().SetWorldPicker([this](Vec2 screen) {
            Vec2 w = UiWorld::Win(Empty);
            return Vec2::Distance(screen, w) < 50 ? worldThing : nullptr;
        });
        SetLogSink([this](std::string_view l) { logLines.emplace_back(l); });
        ui.Step(); // first layout
    }
    // The sink writes into logLines, so it is removed before that member is destroyed.
    ~Scene() { SetLogSink({}); }
    void Tap(Vec2 p, int64_t id = 1) { ui.Tap(id, p); }
};

// One row of the table: the test's name, the inputs to play and the whole log they must leave.
struct RoutingCase {
    const char* name;
    std::function<void(Scene&)> play;
    std::vector<std::string> expected;
};
// Googletest looks for this function in the namespace of the type and uses it in its messages.
// Without it a failing row would be printed as raw bytes.
void PrintTo(const RoutingCase& c, std::ostream* os) {
    *os << c.name;
}

class EventRouting : public ::testing::TestWithParam<RoutingCase> {};

TEST_P(EventRouting, DeliversToTheRightControls) {
    // A new Scene for each row keeps changes such as a disabled button or a bound control from
    // reaching the next one.
    Scene s;
    GetParam().play(s);
    EXPECT_EQ(s.ui.log, GetParam().expected);
}

const RoutingCase kCases[] = {
    {"TapClicks", [](Scene& s) { s.Tap(Scene::A); }, {"A.down", "A.up", "A.click"}},
    {"DownOnOneUpOnAnotherReachesTheFirstWithoutClick",
     [](Scene& s) {
         s.ui.Down(1, Scene::A);
         s.ui.Step();
         s.ui.Move(1, Scene::B);
         s.ui.Step();
         // The button that took the press also gets the release, wherever it happens. B sees
         // nothing, and A gets no click because the pointer is no longer over it.
         s.ui.Up(1, Scene::B);
         s.ui.Step();
     },
     {"A.down", "A.up"}},
    {"LeavingAndComingBackStillClicks",
     [](Scene& s) {
         s.ui.Down(1, Scene::A);
         s.ui.Step();
         s.ui.Move(1, Scene::B);
         s.ui.Step();
         // What counts for the click is where the pointer is at the release, not whether it left
         // the button on the way.
         s.ui.Move(1, Scene::A);
         s.ui.Up(1, Scene::A);
         s.ui.Step();
     },
     {"A.down", "A.up", "A.click"}},
    {"TwoFingersOnTwoButtonsAtOnce",
     [](Scene& s) {
         s.ui.Down(1, Scene::A);
         // Presses are tracked by pointer id, so the second finger neither steals nor ends the
         // first one's press.
         s.ui.Down(2, Scene::B);
         s.ui.Step();
         s.ui.Up(1, Scene::A);
         s.ui.Step();
         s.ui.Up(2, Scene::B);
         s.ui.Step();
     },
     {"A.down", "B.down", "A.up", "A.click", "B.up", "B.click"}},
    {"TapWithinOneFrame",
     [](Scene& s) {
         s.ui.Down(1, Scene::B);
         s.ui.Up(1, Scene::B);
         s.ui.Step();
     },
     {"B.down", "B.up", "B.click"}},
    {"DragInScrollViewDoesNotClickTheButtonUnderIt",
     [](Scene& s) {
         s.ui.Down(1, Scene::C);
         s.ui.Step();
         for (int i = 1; i <= 6; ++i) {
             // The pointer travels 60 in all, enough for the scroll view to take it as a drag. The
             // button still gets its up, so it does not stay pressed, but no click.
             s.ui.Move(1, Scene::C + Vec2{0, 10.0f * float(i)});
             s.ui.Step();
         }
         s.ui.Up(1, Scene::C + Vec2{0, 60});
         s.ui.Step();
     },
     {"C.down", "C.up"}},
    {"SmallWobbleInScrollViewStillClicks",
     [](Scene& s) {
         s.ui.Down(1, Scene::C);
         s.ui.Step();
         // The wobble is 5 units long (3 across, 4 up), too short to count as a drag, so the click
         // survives.
         s.ui.Move(1, Scene::C + Vec2{3, 4});
         s.ui.Step();
         s.ui.Up(1, Scene::C + Vec2{3, 4});
         s.ui.Step();
     },
     {"C.down", "C.up", "C.click"}},
    {"DisabledButtonGetsNothing",
     [](Scene& s) {
         s.a->interactable = false;
         s.Tap(Scene::A);
     },
     {}},
    {"DisabledButtonStillStopsThePointer",
     [](Scene& s) {
         s.a->interactable = false;
         // This picker finds the world object at every point. If the disabled button let the
         // pointer through, a tap would appear in the log.
         s.ui.Ui().SetWorldPicker([&s](Vec2) { return s.worldThing; });
         s.Tap(Scene::A);
     },
     {}},
    {"NonInteractableGroupSilencesItsButtons",
     [](Scene& s) {
         // The group sits on the canvas root and B is below it, so the setting has to pass down to
         // children.
         s.canvas->object().AddComponent<CanvasGroup>()->interactable = false;
         s.Tap(Scene::B);
     },
     {}},
    {"GroupNotBlockingLetsTheTapThrough",
     [](Scene& s) {
         s.cover->object().SetActive(true);
         // The cover is active and in front, but its group takes it out of hit tests, so A gets
         // the tap.
         s.cover->object().AddComponent<CanvasGroup>()->blocksRaycasts = false;
         s.Tap(Scene::A);
     },
     {"A.down", "A.up", "A.click"}},
    {"CoveringImageStopsTheTap",
     [](Scene& s) {
         s.cover->object().SetActive(true);
         // The image handles no events itself, yet it swallows the tap: neither A nor the world
         // hears of it.
         s.Tap(Scene::A);
     },
     {}},
    {"ImageWithRaycastTargetOffLetsTheTapThrough",
     [](Scene& s) {
         s.cover->object().SetActive(true);
         s.cover->raycastTarget = false;
         s.Tap(Scene::A);
     },
     {"A.down", "A.up", "A.click"}},
    {"CanvasHitTestingOffIgnoresPointers",
     [](Scene& s) {
         s.canvas->SetHitTesting(false);
         s.Tap(Scene::A);
     },
     {}},
    {"CanvasHitTestingOffLetsTapsReachTheWorld",
     [](Scene& s) {
         s.canvas->SetHitTesting(false);
         // The usual picker answers only near Empty, so it is replaced by one that also finds the
         // world object at A.
         s.ui.Ui().SetWorldPicker([&s](Vec2) { return s.worldThing; });
         s.Tap(Scene::A);
     },
     {"WorldThing.tap"}},
    {"CanvasDisabledWhileHeldReleasesTheButton",
     [](Scene& s) {
         s.ui.Down(1, Scene::A);
         s.ui.Step();
         // The up stands before the mark, so disabling the canvas releases the button at once and
         // not in the next frame. The real release later adds nothing.
         s.canvas->SetEnabled(false);
         s.ui.log.push_back("|");
         s.ui.Step();
         s.ui.Up(1, Scene::A);
         s.ui.Step();
     },
     {"A.down", "A.up", "|"}},
    {"HitTestingOffWhileHeldReleasesTheButton",
     [](Scene& s) {
         s.ui.Down(1, Scene::A);
         s.ui.Step();
         // The setter releases a held button immediately, without waiting for a Step.
         s.canvas->SetHitTesting(false);
         s.ui.log.push_back("|");
         s.ui.Up(1, Scene::A);
         s.ui.Step();
     },
     {"A.down", "A.up", "|"}},
    {"HitTestingFieldWrittenWhileHeldReleasesByTheNextFrame",
     [](Scene& s) {
         s.ui.Down(1, Scene::A);
         s.ui.Step();
         // Writing the field directly bypasses the setter, so the change is noticed only when a
         // frame runs. That is why a Step comes before the mark here.
         s.canvas->hitTesting = false;
         s.ui.Step();
         s.ui.log.push_back("|");
         s.ui.Up(1, Scene::A);
         s.ui.Step();
     },
     {"A.down", "A.up", "|"}},
    {"ButtonDeactivatedWhileHeldLetsGo",
     [](Scene& s) {
         s.ui.Down(1, Scene::A);
         s.ui.Step();
         // Deactivating the object gives the button its up before the mark. There is no click, as
         // the user did not let go over it.
         s.a->object().SetActive(false);
         s.ui.log.push_back("|");
         s.ui.Up(1, Scene::A);
         s.ui.Step();
     },
     {"A.down", "A.up", "|"}},
    {"ControlBindingPressesAndReleasesTheButton",
     [](Scene& s) {
         s.a->control = "jump";
         s.ui.Inject([&s] { s.ui.input.SetControlInjected("jump", true); });
         s.ui.Step();
         s.ui.log.push_back("|");
         // Holding the control for three more frames adds no events: a press is reported once, not
         // on every frame.
         s.ui.Step(3);
         s.ui.Inject([&s] { s.ui.input.SetControlInjected("jump", false); });
         s.ui.Step();
     },
     {"A.down", "|", "A.up", "A.click"}},
    {"ControlPressAndReleaseInOneFrameShowBoth",
     [](Scene& s) {
         s.a->control = "jump";
         s.ui.Inject([&s] {
             // Both changes happen before the frame runs, and the button must see the two edges,
             // not just the final state.
             s.ui.input.SetControlInjected("jump", true);
             s.ui.input.SetControlInjected("jump", false);
         });
         s.ui.Step();
     },
     {"A.down", "A.up", "A.click"}},
    {"ControlAndFingerOnTheSameButton",
     [](Scene& s) {
         s.a->control = "jump";
         s.ui.Down(1, Scene::A);
         // Finger and control count as separate presses of the same button. Each has its own down,
         // up and click, and the control's release leaves the finger's press held.
         s.ui.Inject([&s] { s.ui.input.SetControlInjected("jump", true); });
         s.ui.Step();
         s.ui.Inject([&s] { s.ui.input.SetControlInjected("jump", false); });
         s.ui.Step();
         s.ui.Up(1, Scene::A);
         s.ui.Step();
     },
     {"A.down", "A.down", "A.up", "A.click", "A.up", "A.click"}},
    {"ControlDoesNotReachAHiddenCanvas",
     [](Scene& s) {
         s.a->control = "jump";
         // The canvas is hidden before the press, so neither the press nor the later release may
         // reach the button.
         s.canvas->SetEnabled(false);
         s.ui.Inject([&s] { s.ui.input.SetControlInjected("jump", true); });
         s.ui.Step();
         s.ui.Inject([&s] { s.ui.input.SetControlInjected("jump", false); });
         s.ui.Step();
     },
     {}},
    {"ControlHeldWhenTheCanvasHidesLetsGo",
     [](Scene& s) {
         s.a->control = "jump";
         s.ui.Inject([&s] { s.ui.input.SetControlInjected("jump", true); });
         s.ui.Step();
         // Hiding the canvas ends a press made by the control as it does one made by a finger: an
         // up at once and no click.
         s.canvas->SetEnabled(false);
         s.ui.log.push_back("|");
         s.ui.Inject([&s] { s.ui.input.SetControlInjected("jump", false); });
         s.ui.Step();
     },
     {"A.down", "A.up", "|"}},
    {"ReplayClickByName",
     [](Scene& s) {
         s.ui.Inject([&s] { s.ui.input.QueueClick("ButtonB"); });
         s.ui.Step();
     },
     {"B.down", "B.up", "B.click"}},
    {"ReplayClickFindsButtonsInsideScrollViews",
     [](Scene& s) {
         // The button is found by name, however deep it sits, and gets the same three events as a
         // tap.
         s.ui.Inject([&s] { s.ui.input.QueueClick("ButtonC"); });
         s.ui.Step();
     },
     {"C.down", "C.up", "C.click"}},
    {"ReplayClickByPathTellsSameNamedButtonsApart",
     [](Scene& s) {
         s.ui.MakeButton(&s.a->object(), "Get", "GA", {0, 0}, {50, 50});
         s.ui.MakeButton(&s.b->object(), "Get", "GB", {0, 0}, {50, 50});
         // Only paths that match parent and child in the right order may click. "ButtonC/Get" does
         // not exist and "Get/ButtonB" is the wrong way round, so the log holds GB and then GA.
         for (const char* path : {"ButtonB/Get", "ButtonC/Get", "Get/ButtonB", "ButtonA/Get"}) {
             s.ui.Inject([&s, path] { s.ui.input.QueueClick(path); });
             s.ui.Step();
         }
     },
     {"GB.down", "GB.up", "GB.click", "GA.down", "GA.up", "GA.click"}},
    {"ReplayClickOnDisabledButtonDoesNothing",
     [](Scene& s) {
         s.b->interactable = false;
         s.ui.Inject([&s] { s.ui.input.QueueClick("ButtonB"); });
         s.ui.Step();
     },
     {}},
    {"ReplayTapAtReferencePoint",
     [](Scene& s) {
         // This tap goes by place rather than by name, so it passes through hit testing like a
         // real one. It needs a screen point, hence Win.
         s.ui.Inject([&s] { s.ui.input.InjectTap(UiWorld::Win(Scene::B)); });
         s.ui.Step(2);
     },
     {"B.down", "B.up", "B.click"}},
    {"TapMissingTheUiReachesTheWorld", [](Scene& s) { s.Tap(Scene::Empty); }, {"WorldThing.tap"}},
    {"WorldTapNeedsTheReleaseOverTheSameThing",
     [](Scene& s) {
         s.ui.Down(1, Scene::Empty);
         s.ui.Step();
         // The release is 200 away from Empty, outside the picker's radius of 50, so it finds
         // nothing and the tap is dropped.
         s.ui.Up(1, Scene::Empty + Vec2{200, 0});
         s.ui.Step();
     },
     {}},
    {"PointerGoingDownOnUiNeverTapsTheWorld",
     [](Scene& s) {
         s.ui.Down(1, Scene::A);
         s.ui.Step();
         // The UI keeps the pointer from the press on. Releasing over the world object gives it no
         // tap, and A gets its up without a click.
         s.ui.Up(1, Scene::Empty);
         s.ui.Step();
     },
     {"A.down", "A.up"}},
};

INSTANTIATE_TEST_SUITE_P(Ui, EventRouting, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<RoutingCase>& i) {
                             // The row's name becomes part of the test's name, so it has to be
                             // unique and made of letters, digits or underscores.
                             return std::string(i.param.name);
                         });

TEST(EventRoutingDetails, DragMovesTheScrollContentWithThePointer) {
    Scene s;
    float y0 = s.content->anchoredPosition.y;
    s.ui.Down(1, Scene::C);
    s.ui.Step();
    for (int i = 1; i <= 5; ++i) {
        s.ui.Move(1, Scene::C + Vec2{0, 20.0f * float(i)});
        s.ui.Step();
    }
    // Five moves of 20 make 100, and the content has moved just as far. The part of the way used
    // to recognise the drag is therefore not lost.
    EXPECT_NEAR(s.content->anchoredPosition.y - y0, 100, 0.5f);
    s.ui.Up(1, Scene::C + Vec2{0, 100});
    s.ui.Step();
}

TEST(EventRoutingDetails, ReplayClicksThatFindNothingSayWhy) {
    Scene s;
    s.b->interactable = false;
    s.ui.Inject([&s] {
        // Both clicks are queued for one frame, and the messages must come out in the order of
        // queueing.
        s.ui.input.QueueClick("Missing");
        s.ui.input.QueueClick("ButtonB");
    });
    s.ui.Step();
    // The whole list is compared, and the sink has been in place since before the first layout, so
    // any other message logged in this Scene would fail the test too.
    EXPECT_EQ(s.logLines,
              (std::vector<std::string>{"click Missing: no such button", "click ButtonB: not interactable"}));
}

TEST(EventRoutingDetails, TopmostCanvasTakesThePointerFirst) {
    Scene s;
    // The second canvas has the higher sort order, and its button lies over the middle of A, so
    // both are under the tapped point.
    Canvas* top = s.ui.MakeCanvas("Top", 5);
    Button* over = s.ui.MakeButton(&top->object(), "Over", "Over", Scene::A, {100, 100});
    (void)over;
    s.Tap(Scene::A);
    EXPECT_EQ(s.ui.log, (std::vector<std::string>{"Over.down", "Over.up", "Over.click"}));
    s.ui.log.clear();
    // Written as a plain field with no further call: the new order must already count for the next
    // tap.
    top->sortOrder = -5;
    s.Tap(Scene::A);
    EXPECT_EQ(s.ui.log, (std::vector<std::string>{"A.down", "A.up", "A.click"}));
}

TEST(EventRoutingDetails, LaterSiblingIsOnTop) {
    Scene s;
    // Late is created after B on the same spot, and the later sibling lies in front.
    Button* late = s.ui.MakeButton(&s.canvas->object(), "Late", "Late", Scene::B, {50, 50});
    s.Tap(Scene::B);
    EXPECT_EQ(s.ui.log, (std::vector<std::string>{"Late.down", "Late.up", "Late.click"}));
    s.ui.log.clear();
    // The first sibling lies behind the others, so the same tap now goes to B.
    late->object().SetAsFirstSibling();
    s.Tap(Scene::B);
    EXPECT_EQ(s.ui.log, (std::vector<std::string>{"B.down", "B.up", "B.click"}));
}

TEST(EventRoutingDetails, PressedButtonTintsItsGraphic) {
    Scene s;
    Image* img = s.a->GetComponent<Image>();
    s.ui.Down(1, Scene::A);
    s.ui.Step();
    // The tint is compared after a Step in each state, from pressed to normal to disabled.
    EXPECT_EQ(img->Tint(), s.a->pressedColor);
    s.ui.Up(1, Scene::A);
    s.ui.Step();
    EXPECT_EQ(img->Tint(), s.a->normalColor);
    s.a->interactable = false;
    s.ui.Step();
    EXPECT_EQ(img->Tint(), s.a->disabledColor);
}

} // namespace
} // namespace engine::test
