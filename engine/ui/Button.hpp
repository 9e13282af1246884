#pragma once
// A button: pointer down, pointer up, and a click when a pointer goes down and up on it. While held
// its target graphic takes pressedColor, while not interactable disabledColor.
//
// `control` binds a logical input control ("jump", "pause"): pressing the control presses the button
// exactly as a finger would (down on press, up and a click on release), so keyboard, gamepad and the
// replay drive the on-screen buttons. The control reaches the button while it is active and
// interactable on a canvas that takes input.
#include <functional>
#include <string>

#include "engine/core/Handle.hpp"
#include "engine/core/Registry.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"

namespace engine {

class Button : public Selectable {
public:
    /// Tinted by the transition; the Graphic on the same object when empty.
    Handle<Graphic> targetGraphic;
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    /// A logical control that presses this button ("" for none).
    std::string control;
    EventList onClick, onPointerDown, onPointerUp;
    std::function<void()> onClickHandler, onPointerDownHandler, onPointerUpHandler;

    /// Held by a pointer or by the control.
    bool IsPressed() const { return holds_ > 0; }
    /// A full click from code or the replay: down, up and click (if interactable).
    void Click();
    /// The graphic the transition tints.
    Graphic* TargetGraphic() const;
    /// Applies the transition colour for the current state.
    void UpdateTint();

    void OnPointerDown(const UiPointerEvent& e) override;
    void OnPointerUp(const UiPointerEvent& e, bool click) override;
    void ReleaseAll() override;

    // --- used by the event system
    /// The bound control went down / up in this frame.
    void ControlDown();
    void ControlUp();
    bool ControlHeld() const { return controlHeld_; }
    /// Index of `control` in `input`'s controls (-1: none), looked up once per name.
    int ControlIndex(const class Input& input);

    void OnEnable() override;
    void OnDisable() override;

private:
    void Down();
    void Up(bool click);
    int holds_ = 0;
    bool controlHeld_ = false;
    std::string resolvedControl_;
    int controlIndex_ = -1;
    bool resolved_ = false;
};

} // namespace engine
