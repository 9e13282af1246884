// A UI authored as a template: every UI component and its fields by name, buttons bound to methods
// with and without constant arguments, and errors that name the place.
#include <gtest/gtest.h>

#include "UiTestSupport.hpp"
#include "engine/core/LoadError.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/ContentSizeFitter.hpp"
#include "engine/ui/RectMask.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Toggle.hpp"
#include "engine/ui/VerticalLayoutGroup.hpp"

namespace engine::test {
namespace {

// Both tests load a UI from JSON text through InstantiateJson: one builds a whole window, samples
// its loaded fields and then works its buttons by pointer, by queued click and by bound control,
// the other expects the load to fail. Chooser sits on the window root, where the buttons reach it
// through the target "..", and records each call it gets. Its record is never reset, so the later
// checks hold the earlier calls too and the order of the inputs matters.
class Chooser : public Component {
public:
    std::vector<int> picked;
    int pokes = 0;
    void Pick(int id) { picked.push_back(id); }
    void Poke() { ++pokes; }
};
// The strings given here are the ones the template writes after "Chooser.", so a name changed here
// must change in the JSON as well.
SB_COMPONENT(Chooser) {
    t.Method("Pick", &Chooser::Pick);
    t.Method("Poke", &Chooser::Poke);
}

// Both buttons are anchored to the window's bottom left corner, so their anchoredPosition is also
// the point to press: ButtonHard is centred at (400, 200). The toggle is bound to Poke too, with
// isOn set from the start, so the later count of one poke also shows that loading a toggle as on
// does not notify.
const char* kWindow = R"({
  "name": "Window",
  "components": [
    {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
    {"type": "Canvas", "sortOrder": 3, "hitTesting": true},
    {"type": "CanvasScaler", "referenceResolution": [1280, 720], "matchWidthOrHeight": 1},
    {"type": "CanvasGroup", "alpha": 1, "interactable": true, "blocksRaycasts": true},
    {"type": "Chooser"}],
  "children": [
    {"name": "ButtonEasy", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [200, 200],
       "sizeDelta": [160, 80]},
      {"type": "Image", "color": "#4caf50ff", "imageType": "Sliced", "raycastTarget": true},
      {"type": "Button", "pressedColor": "#c8c8c8ff", "control": "attack",
       "onClick": [{"target": "..", "method": "Chooser.Pick", "arg": 0}],
       "onPointerDown": [{"target": "..", "method": "Chooser.Poke"}]}]},
    {"name": "ButtonHard", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [400, 200],
       "sizeDelta": [160, 80]},
      {"type": "Image"},
      {"type": "Button", "onClick": [{"target": "..", "method": "Chooser.Pick", "arg": 1}]}]},
    {"name": "Title", "components": [
      {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 60]},
      {"type": "Text", "text": "Options", "fontSize": 40, "alignment": "MiddleCenter", "wrap": false,
       "lineSpacing": 1.2, "outlineWidth": 2, "outlineColor": "#5b3a1eff", "shadow": true,
       "shadowColor": "#00000080", "shadowOffset": [2, -2], "bestFit": true, "minSize": 12,
       "raycastTarget": false}]},
    {"name": "List", "components": [
      {"type": "RectTransform", "anchoredPosition": [0, -100], "sizeDelta": [300, 200]},
      {"type": "Image", "preserveAspect": true, "material": "Greyscale", "fillAmount": 0.5},
      {"type": "RectMask"},
      {"type": "ScrollRect", "content": "Content", "vertical": true, "horizontal": false,
       "movementType": "Clamped", "elasticity": 0.2, "inertia": false, "decelerationRate": 0.5}],
     "children": [
      {"name": "Content", "components": [
        {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1]},
        {"type": "VerticalLayoutGroup", "padding": {"left": 4, "right": 4, "top": 8, "bottom": 8},
         "spacing": 6, "childAlignment": "Center", "childControlWidth": true, "childControlHeight": true,
         "childForceExpandWidth": true},
        {"type": "ContentSizeFitter", "verticalFit": "PreferredSize", "horizontalFit": "Unconstrained"}]}]},
    {"name": "Sound", "components": [
      {"type": "RectTransform"}, {"type": "Image"},
      {"type": "Toggle", "isOn": true, "onValueChanged": [{"target": "..", "method": "Chooser.Poke"}]}]}]})";

TEST(UiAuthoring, EveryComponentAndFieldLoadsByName) {
    UiWorld ui;
    Object* w = ui.world.InstantiateJson(Json::parse(kWindow), "templates/window.json");
    // The fitted size read further down comes from layout, which needs a frame to run.
    ui.Step();
    auto* chooser = w->GetComponent<Chooser>();
    EXPECT_EQ(w->GetComponent<Canvas>()->sortOrder, 3);
    EXPECT_FLOAT_EQ(w->GetComponent<CanvasScaler>()->matchWidthOrHeight, 1);
    auto* title = w->Find("Title")->GetComponent<Text>();
    EXPECT_EQ(title->alignment, TextAnchor::MiddleCenter);
    EXPECT_TRUE(title->bestFit);
    auto* list = w->Find("List");
    // The template gives the content as the name of a child, and loading turns it into a handle to
    // that child's RectTransform.
    EXPECT_EQ(list->GetComponent<ScrollRect>()->content.Get(),
              w->Find("List/Content")->GetComponent<RectTransform>());
    EXPECT_EQ(list->GetComponent<Image>()->material, ImageMaterial::Greyscale);
    EXPECT_FLOAT_EQ(w->Find("List/Content")->GetComponent<VerticalLayoutGroup>()->padding.top, 8);
    // With no children there is no spacing to add, so the height is top plus bottom padding: 8 + 8
    // = 16.
    EXPECT_NEAR(w->Find("List/Content")->GetComponent<RectTransform>()->Size().y, 16, 0.01f)
        << "an empty list fits its padding";
    EXPECT_EQ(w->Find("ButtonEasy")->GetComponent<Image>()->imageType, ImageType::Sliced);

    // Two buttons bound to one method with their own constant argument.
    ui.Down(1, {400, 200});
    // Press and release fall in the same frame and must still give a click, here on ButtonHard
    // with argument 1.
    ui.Up(1, {400, 200});
    ui.Step();
    // A queued click plays the pointer-down list as well as the click list, so this one line adds
    // the 0 to picked and raises pokes to 1.
    ui.Inject([&ui] { ui.input.QueueClick("ButtonEasy"); });
    ui.Step();
    EXPECT_EQ(chooser->picked, (std::vector<int>{1, 0}));
    EXPECT_EQ(chooser->pokes, 1) << "pointer-down list of the first button";
    // The authored control presses the first button.
    ui.Inject([&ui] {
        // On and off are both set before the frame runs. The press must not be lost because the
        // control is already up again when the frame ends.
        ui.input.SetControlInjected("attack", true);
        ui.input.SetControlInjected("attack", false);
    });
    ui.Step();
    EXPECT_EQ(chooser->picked, (std::vector<int>{1, 0, 0}));
}

TEST(UiAuthoring, MisspeltFieldNamesThePlace) {
    UiWorld ui;
    // The misspelling is the point of the test: an unknown key has to stop the load instead of
    // being skipped.
    auto bad = Json::parse(R"({"name": "W", "children": [{"name": "B", "components": [
        {"type": "RectTransform"}, {"type": "Button", "onClik": []}]}]})");
    try {
        ui.world.InstantiateJson(bad, "templates/bad.json");
        FAIL() << "expected a load error";
    } catch (const LoadError& e) {
        // The file is the label passed to InstantiateJson, not a path that is opened, and the
        // message must quote the unknown key.
        EXPECT_EQ(e.File(), "templates/bad.json");
        EXPECT_NE(std::string(e.what()).find("onClik"), std::string::npos) << e.what();
    }
}

} // namespace
} // namespace engine::test
