// A button's pictures and labels follow its presses: pressed colour while held, normal colour after,
// also when the button is switched off while it is held; a button that takes no touches tints nothing.
#include <gtest/gtest.h>

#include "engine/core/Object.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/ui/GroupButton.hpp"

namespace game {
namespace {

class GroupButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Object* canvas = world.CreateObject("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        engine::Object* o = world.CreateObject("Button", canvas);
        o->AddComponent<engine::RectTransform>();
        o->AddComponent<engine::Image>();
        button = o->AddComponent<engine::Button>();
        engine::Object* icon = world.CreateObject("Icon", o);
        icon->AddComponent<engine::RectTransform>();
        child = icon->AddComponent<engine::Image>();
        group = o->AddComponent<GroupButton>();
        group->childrenImages.emplace_back(child);
        world.Frame(1.0f / 60.0f);
    }
    void Press() { button->OnPointerDown(engine::UiPointerEvent{}); }
    void Release() { button->OnPointerUp(engine::UiPointerEvent{}, true); }
    engine::Color Tint() const { return child->Tint(); }

    engine::World world;
    engine::Button* button = nullptr;
    engine::Image* child = nullptr;
    GroupButton* group = nullptr;
};

TEST_F(GroupButtonTest, ChildrenFollowThePressAndComeBackWhenTheButtonIsSwitchedOffWhileHeld) {
    Press();
    EXPECT_EQ(Tint(), button->pressedColor);
    Release();
    EXPECT_EQ(Tint(), button->normalColor);

    Press();
    ASSERT_EQ(Tint(), button->pressedColor);
    button->SetInteractable(false); // e.g. a purchase made the button unavailable while the finger is down
    world.Frame(1.0f / 60.0f);
    EXPECT_EQ(Tint(), button->normalColor);
    EXPECT_FALSE(group->ShowsPressed());
}

TEST_F(GroupButtonTest, AButtonThatTakesNoTouchesTintsNothing) {
    button->SetInteractable(false);
    Press();
    world.Frame(1.0f / 60.0f);
    EXPECT_EQ(Tint(), engine::Color::White());
    EXPECT_FALSE(group->ShowsPressed());
}

} // namespace
} // namespace game
