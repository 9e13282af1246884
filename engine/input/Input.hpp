#pragma once
// What the player presses: pointers (every touch finger and the mouse), keys, gamepads, and the
// logical controls bound to them ("left", "right", "jump", "attack", "pause", "back", "submit", and
// "up" and "down", which with left and right move the focus between a window's buttons).
//
// One Input per World (Input::Of). The app feeds it once per frame in a PreUpdate system:
//   input.BeginFrame();  while (SDL_PollEvent(&e)) input.HandleEvent(e);  script.Apply(frame, input);
// Everything read afterwards ("pressed this frame", "released this frame") refers to that frame.
// A press and a release that both fall inside one frame show as pressed and released in that frame.
#include <SDL.h>

#include <array>
#include <bitset>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vector.hpp"

namespace engine {

class World;

/// One finger or the mouse. Positions are window pixels, origin top-left.
struct Pointer {
    int64_t id = 0;
    Vec2 position;
    Vec2 downPosition;
    bool down = false; ///< went down in this frame
    bool held = false; ///< is down now
    bool up = false;   ///< went up in this frame
};

/// A gamepad input a control can be bound to: an SDL_GameControllerButton, or a left-stick direction.
enum class PadInput : int {
    StickLeft = SDL_CONTROLLER_BUTTON_MAX,
    StickRight,
    StickUp,
    StickDown,
};
constexpr int PadButton(SDL_GameControllerButton b) {
    return static_cast<int>(b);
}
constexpr int PadButton(PadInput p) {
    return static_cast<int>(p);
}

/// What the player last pressed with: the screen shows touch controls only to a finger.
enum class InputDevice { None, Touch, Mouse, Keyboard, Gamepad };

/// A logical control going down (pressed) or up in this frame, in the order it happened.
struct ControlChange {
    int control = 0; ///< index, see Input::ControlIndex / ControlName
    bool pressed = false;
};

class Input {
public:
    /// The mouse as a pointer has this id; the replay's taps use TapPointerId.
    static constexpr int64_t MousePointerId = -1;
    static constexpr int64_t TapPointerId = -2;
    static constexpr size_t MaxPointers = 16;
    /// Stick deflection (of 1) past which the stick counts as pushed.
    static constexpr float StickThreshold = 0.5f;

    Input();
    ~Input();
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;
    /// The input of `world`, made on first use with the default controls and bindings.
    static Input& Of(World& world);
    /// The input of the current world.
    static Input& Current();

    /// Starts a frame: forgets last frame's edges, drops pointers that went up, ends replayed taps.
    void BeginFrame();
    /// Takes one SDL event (keys, mouse, touch, gamepad buttons and axes, hot-plug, focus loss); others
    /// are ignored. Losing the window's focus lets go of every key and pointer (their releases may never
    /// arrive).
    void HandleEvent(const SDL_Event& event);
    /// Window size in pixels: touch positions (SDL gives 0..1) and replayed taps are scaled to it.
    void SetWindowSize(Vec2 pixels) { windowSize_ = pixels; }
    Vec2 WindowSize() const { return windowSize_; }

    // --- pointers
    /// Pointers seen this frame (held, or went down or up in it).
    std::span<const Pointer> Pointers() const { return {pointers_.data(), pointerCount_}; }
    const Pointer* FindPointer(int64_t id) const;

    // --- keys
    bool KeyHeld(SDL_Scancode k) const { return keysHeld_.test(Index(k)); }
    bool KeyPressed(SDL_Scancode k) const { return keysPressed_.test(Index(k)); }
    bool KeyReleased(SDL_Scancode k) const { return keysReleased_.test(Index(k)); }

    // --- gamepads (all connected pads act as one)
    int GamepadCount() const { return static_cast<int>(pads_.size()); }
    /// A button or stick direction (PadButton(...)) of any pad.
    bool PadHeld(int input) const;
    /// Adds a pad with no SDL device behind it (tests, remote pads): its button and axis events use
    /// `id` as the instance id, and a device-removed event with `id` unplugs it.
    void AttachVirtualPad(SDL_JoystickID id);
    /// Left stick of the first pad that deflects it, each axis -1..1 (up is +1).
    Vec2 LeftStick() const;

    /// The device of the last press (finger or replayed tap, mouse button, key, pad button or stick
    /// push); None until the first. Controls pressed by SetControlInjected do not change it.
    InputDevice LastDevice() const { return lastDevice_; }

    /// The back key (Escape, the system back key, gamepad B) was released in this frame.
    bool BackReleased() const { return backReleased_; }

    // --- logical controls
    /// Index of a control by name, or -1.
    int ControlIndex(std::string_view name) const;
    const std::string& ControlName(int index) const { return controls_[static_cast<size_t>(index)].name; }
    int ControlCount() const { return static_cast<int>(controls_.size()); }
    /// Adds a control without bindings (or returns the one of that name).
    int AddControl(std::string name);
    void BindKey(std::string_view control, SDL_Scancode key);
    void BindPad(std::string_view control, int padInput);
    /// Removes every binding of the control (replayed presses still work).
    void ClearBindings(std::string_view control);
    /// Unknown names read as not held.
    bool ControlHeld(std::string_view name) const;
    bool ControlPressed(std::string_view name) const;
    bool ControlReleased(std::string_view name) const;
    bool ControlHeld(int index) const { return Valid(index) && controls_[size_t(index)].held; }
    bool ControlPressed(int index) const { return Valid(index) && controls_[size_t(index)].pressed; }
    bool ControlReleased(int index) const { return Valid(index) && controls_[size_t(index)].released; }
    /// Every control edge of this frame in order (for on-screen buttons that mirror the controls).
    std::span<const ControlChange> ControlChanges() const { return changes_; }

    // --- injection (the replay, tests, on-screen tools)
    /// Lets go of every key, pointer and replayed control, as if each had been released now.
    void ReleaseAll();
    /// Presses or releases a control as a key bound to it would.
    void SetControlInjected(std::string_view name, bool held);
    /// Queues a click on the UI button whose object has this name (read with TakeClicks).
    void QueueClick(std::string name) { clicks_.push_back(std::move(name)); }
    /// The queued clicks, oldest first; the queue is left empty.
    std::vector<std::string> TakeClicks();
    /// A pointer (TapPointerId) goes down at `windowPoint` now and up at the start of the next frame.
    void InjectTap(Vec2 windowPoint);

    /// The default control names, in index order.
    static std::span<const char* const> DefaultControlNames();

    // --- the bindings themselves (the controls window, the player's file)
    std::span<const SDL_Scancode> KeysOf(int control) const { return controls_[size_t(control)].keys; }
    std::span<const int> PadsOf(int control) const { return controls_[size_t(control)].pads; }
    /// What a control was bound to when this Input was made (empty for controls added since).
    std::span<const SDL_Scancode> DefaultKeysOf(int control) const;
    std::span<const int> DefaultPadsOf(int control) const;
    /// Replaces every key (pad input) of a control.
    void SetKeys(int control, std::span<const SDL_Scancode> keys);
    void SetPads(int control, std::span<const int> pads);
    /// Every control bound as it was when this Input was made.
    void ResetBindings();

    // --- capture: the next key or pad button pressed is taken for a new binding
    /// What was pressed while capturing: a key, or a pad button (an SDL_GameControllerButton).
    struct Captured {
        InputDevice device = InputDevice::None; ///< Keyboard or Gamepad
        SDL_Scancode key = SDL_SCANCODE_UNKNOWN;
        int padButton = -1;
    };
    /// From now on key and pad button presses press nothing (no control, no button, no focus step;
    /// their releases are swallowed too) and the first is kept for TakeCaptured.
    void StartCapture();
    /// Ends a capture without taking anything.
    void StopCapture() { capturing_ = false, captured_ = {}; }
    bool Capturing() const { return capturing_; }
    /// The press a capture caught (ending it), or a Captured with device None while none came yet.
    Captured TakeCaptured();

private:
    struct Control {
        std::string name;
        std::vector<SDL_Scancode> keys;
        std::vector<int> pads;
        bool injected = false;
        bool held = false, pressed = false, released = false;
    };
    struct Pad {
        SDL_JoystickID id = -1;
        SDL_GameController* controller = nullptr;
        std::bitset<SDL_CONTROLLER_BUTTON_MAX + 4> held;
        Vec2 stick;
    };
    static size_t Index(SDL_Scancode k) { return static_cast<size_t>(k) < SDL_NUM_SCANCODES ? size_t(k) : 0; }
    bool Valid(int i) const { return i >= 0 && i < static_cast<int>(controls_.size()); }
    void Refresh(); // recomputes every control from its sources, recording edges
    Control* FindControl(std::string_view name);
    const Control* FindControl(std::string_view name) const;
    Pointer* PointerSlot(int64_t id, bool create);
    void PointerDown(int64_t id, Vec2 p);
    void PointerMove(int64_t id, Vec2 p);
    void PointerUp(int64_t id, Vec2 p);
    void AddPad(int deviceIndex);
    void RemovePad(SDL_JoystickID id);
    Pad* FindPad(SDL_JoystickID id);
    void SetPadHeld(Pad& pad, int input, bool held);

    std::array<Pointer, MaxPointers> pointers_{};
    InputDevice lastDevice_ = InputDevice::None;
    size_t pointerCount_ = 0;
    std::bitset<SDL_NUM_SCANCODES> keysHeld_, keysPressed_, keysReleased_;
    std::vector<Pad> pads_;
    std::vector<Control> controls_;
    struct Defaults {
        std::vector<SDL_Scancode> keys;
        std::vector<int> pads;
    };
    std::vector<Defaults> defaults_;
    bool capturing_ = false;
    Captured captured_;
    // Presses taken by a capture: their releases are not seen either.
    std::bitset<SDL_NUM_SCANCODES> keysSwallowed_;
    std::bitset<SDL_CONTROLLER_BUTTON_MAX> padSwallowed_;
    std::vector<ControlChange> changes_;
    std::vector<std::string> clicks_;
    Vec2 windowSize_{1280, 720};
    bool backReleased_ = false, tapPending_ = false;
};

} // namespace engine
