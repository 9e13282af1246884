/*
 * Turns SDL events into a per-frame picture of pointers, keys, pads and named controls.
 * HandleEvent updates the raw state (held keys, pad bits, pointer slots), and Refresh then derives
 * each control from its bound keys, bound pad inputs and injected flag, recording an edge whenever
 * the result flips. BeginFrame has to run before a frame's events, because it clears the edges
 * that the events then set. Pointer events return without a Refresh, since no control depends on
 * them. Bindings are edited by control index, and the constructor's snapshot of them is what the
 * reset goes back to.
 */
#include "engine/input/Input.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/World.hpp"

namespace engine {

namespace {
// The order here fixes the indices of the default controls: "left" is 0 and "down" is 8.
constexpr const char* kDefaultControls[] = {"left", "right", "jump", "attack", "pause", "back", "submit", "up", "down"};
} // namespace

std::span<const char* const> Input::DefaultControlNames() {
    return kDefaultControls;
}

// The controls are added before any binding so that their indices follow kDefaultControls, not the
// order of the binding calls.
Input::Input() {
    pads_.reserve(4);
    changes_.reserve(64);
    clicks_.reserve(8);
    for (auto* n : kDefaultControls)
        AddControl(n);
    BindKey("left", SDL_SCANCODE_LEFT);
    BindKey("left", SDL_SCANCODE_A);
    BindKey("right", SDL_SCANCODE_RIGHT);
    BindKey("right", SDL_SCANCODE_D);
    BindKey("jump", SDL_SCANCODE_SPACE);
    BindKey("jump", SDL_SCANCODE_W);
    // Up is bound to "up" as well, so one press of it raises both controls, each with its own
    // change entry.
    BindKey("jump", SDL_SCANCODE_UP);
    BindKey("attack", SDL_SCANCODE_X);
    BindKey("attack", SDL_SCANCODE_J);
    BindKey("pause", SDL_SCANCODE_P);
    BindKey("back", SDL_SCANCODE_ESCAPE);
    BindKey("back", SDL_SCANCODE_AC_BACK);
    BindKey("submit", SDL_SCANCODE_RETURN);
    BindKey("submit", SDL_SCANCODE_KP_ENTER);
    // With left and right, they move the focus between a window's buttons.
    BindKey("up", SDL_SCANCODE_UP);
    BindKey("down", SDL_SCANCODE_DOWN);
    BindKey("down", SDL_SCANCODE_S);
    BindPad("left", PadButton(PadInput::StickLeft));
    BindPad("left", PadButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT));
    BindPad("right", PadButton(PadInput::StickRight));
    BindPad("right", PadButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT));
    BindPad("jump", PadButton(SDL_CONTROLLER_BUTTON_A));
    BindPad("attack", PadButton(SDL_CONTROLLER_BUTTON_X));
    BindPad("pause", PadButton(SDL_CONTROLLER_BUTTON_START));
    BindPad("back", PadButton(SDL_CONTROLLER_BUTTON_B));
    // Button A also drives "jump"; whoever reads the controls decides which of the two counts at
    // the moment.
    BindPad("submit", PadButton(SDL_CONTROLLER_BUTTON_A));
    BindPad("up", PadButton(SDL_CONTROLLER_BUTTON_DPAD_UP));
    BindPad("down", PadButton(SDL_CONTROLLER_BUTTON_DPAD_DOWN));
    // Must stay after the last default binding: defaults_[i] is the copy for controls_[i], and a
    // binding added below this loop would be lost on ResetBindings.
    for (const Control& c : controls_)
        defaults_.push_back({c.keys, c.pads});
}

// Pads attached with AttachVirtualPad have a null controller and nothing to close.
Input::~Input() {
    for (auto& p : pads_)
        if (p.controller) SDL_GameControllerClose(p.controller);
}

Input& Input::Of(World& world) {
    return world.Service<Input>();
}

Input& Input::Current() {
    return Of(*World::Current());
}

// Only edges are cleared; held keys, pads and controls carry over, so a key kept down reads as
// held but not pressed in the next frame.
void Input::BeginFrame() {
    keysPressed_.reset();
    keysReleased_.reset();
    backReleased_ = false;
    changes_.clear();
    for (auto& c : controls_)
        c.pressed = c.released = false;
    // Pointers that went up last frame are gone; the others lose their edges.
    size_t n = 0;
    // Packs the held pointers to the front in place; n never passes i, so no unread slot is
    // overwritten. With A held, B up and C held, the result is A, C and a count of 2.
    for (size_t i = 0; i < pointerCount_; ++i) {
        Pointer p = pointers_[i];
        if (!p.held) continue;
        p.down = p.up = false;
        pointers_[n++] = p;
    }
    pointerCount_ = n;
    // Lifting the tap has to come after the packing above. Done earlier, its slot would be dropped
    // in this same call and nobody would see the up edge.
    if (tapPending_) {
        tapPending_ = false;
        if (auto* p = PointerSlot(TapPointerId, false)) PointerUp(TapPointerId, p->position);
    }
}

// A case that ends in break reaches the Refresh at the bottom; one that returns has changed
// nothing a control is computed from, or, like focus loss, has already refreshed.
void Input::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
    case SDL_KEYDOWN:
        // Auto-repeat is not a new press: without this a key held since before a capture could be
        // taken as the new binding.
        if (e.key.repeat) return;
        lastDevice_ = InputDevice::Keyboard;
        // While capturing, the key never enters keysHeld_, so no control sees it. Only the first
        // press is kept; later ones are just marked so that their releases are swallowed.
        if (capturing_) {
            keysSwallowed_.set(Index(e.key.keysym.scancode));
            if (captured_.device == InputDevice::None) captured_ = {InputDevice::Keyboard, e.key.keysym.scancode, -1};
            return;
        }
        // A new press drops a leftover mark. Otherwise the release of this press would be
        // swallowed and the key would stay held.
        keysSwallowed_.reset(Index(e.key.keysym.scancode));
        if (size_t k = Index(e.key.keysym.scancode); !keysHeld_.test(k)) {
            keysHeld_.set(k);
            keysPressed_.set(k);
        }
        break;
    case SDL_KEYUP: {
        size_t k = Index(e.key.keysym.scancode);
        // Checked before anything else so that a swallowed Escape does not set backReleased_
        // either. A key held since before the capture has no mark, and its release goes through as
        // usual.
        if (keysSwallowed_.test(k)) {
            keysSwallowed_.reset(k);
            return;
        }
        if (keysHeld_.test(k)) {
            keysHeld_.reset(k);
            keysReleased_.set(k);
        }
        // Taken from the key itself, so it works even when the player has bound "back" to
        // something else.
        if (k == SDL_SCANCODE_ESCAPE || k == SDL_SCANCODE_AC_BACK) backReleased_ = true;
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
        // SDL can make mouse events out of touches; the finger events already cover those, and
        // counting both would give two pointers for one finger.
        if (e.button.which == SDL_TOUCH_MOUSEID) return;
        lastDevice_ = InputDevice::Mouse;
        if (e.button.button != SDL_BUTTON_LEFT) return;
        PointerDown(MousePointerId, {float(e.button.x), float(e.button.y)});
        return;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) return;
        PointerMove(MousePointerId, {float(e.motion.x), float(e.motion.y)});
        return;
    case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
        PointerUp(MousePointerId, {float(e.button.x), float(e.button.y)});
        return;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return; // the mouse already counts as a pointer
        // SDL gives touch positions as fractions of the window: (0.5, 0.25) in a 1280x720 window
        // becomes (640, 180).
        Vec2 p{e.tfinger.x * windowSize_.x, e.tfinger.y * windowSize_.y};
        int64_t id = static_cast<int64_t>(e.tfinger.fingerId);
        if (e.type == SDL_FINGERDOWN) {
            lastDevice_ = InputDevice::Touch;
            PointerDown(id, p);
        }
        else if (e.type == SDL_FINGERUP)
            PointerUp(id, p);
        else
            PointerMove(id, p);
        return;
    }
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseAll();
        return;
    case SDL_CONTROLLERDEVICEADDED:
        AddPad(e.cdevice.which);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        RemovePad(e.cdevice.which);
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        if (Pad* pad = FindPad(e.cbutton.which)) {
            bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
            if (down) lastDevice_ = InputDevice::Gamepad;
            if (e.cbutton.button < SDL_CONTROLLER_BUTTON_MAX) {
                const size_t b = e.cbutton.button;
                // Swallow marks are kept per button, not per pad, in line with all pads acting as
                // one.
                if (down && capturing_) {
                    padSwallowed_.set(b);
                    if (captured_.device == InputDevice::None)
                        captured_ = {InputDevice::Gamepad, SDL_SCANCODE_UNKNOWN, int(b)};
                    return;
                }
                if (!down && padSwallowed_.test(b)) {
                    padSwallowed_.reset(b);
                    return;
                }
                if (down) padSwallowed_.reset(b);
            }
            // Has to read the held bit before SetPadHeld below clears it. A release of B with no
            // press seen by this pad does not count as back.
            if (!down && e.cbutton.button == SDL_CONTROLLER_BUTTON_B &&
                pad->held.test(SDL_CONTROLLER_BUTTON_B))
                backReleased_ = true;
            if (e.cbutton.button < SDL_CONTROLLER_BUTTON_MAX) SetPadHeld(*pad, e.cbutton.button, down);
        }
        break;
    case SDL_CONTROLLERAXISMOTION:
        if (Pad* pad = FindPad(e.caxis.which)) {
            // The axis runs from -32768 to 32767, so the lowest value would come out slightly
            // under -1 without the clamp.
            float v = std::max(-1.0f, e.caxis.value / 32767.0f);
            // Small movements of a resting stick must not switch the device away from what the
            // player is really using.
            if (std::abs(v) >= StickThreshold) lastDevice_ = InputDevice::Gamepad;
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
                pad->stick.x = v;
                // Both directions are set on every event, so a swing from left to right releases
                // one and presses the other even if no centre position was reported. A raw value
                // of 16384 counts as pushed right, 16383 does not.
                SetPadHeld(*pad, PadButton(PadInput::StickLeft), v <= -StickThreshold);
                SetPadHeld(*pad, PadButton(PadInput::StickRight), v >= StickThreshold);
            } else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
                pad->stick.y = -v; // SDL's y axis points down
                // The thresholds use SDL's unflipped v, where up is negative; only the stored
                // stick.y is turned over.
                SetPadHeld(*pad, PadButton(PadInput::StickUp), v <= -StickThreshold);
                SetPadHeld(*pad, PadButton(PadInput::StickDown), v >= StickThreshold);
            }
        }
        break;
    default:
        return;
    }
    Refresh();
}

// Works on levels, not events: a control is held while at least one source is. With Left and A
// both down, letting go of A changes nothing for "left"; letting go of Left as well records the
// release. A press and a release within one frame set both flags and add two entries to changes_.
void Input::Refresh() {
    for (size_t i = 0; i < controls_.size(); ++i) {
        Control& c = controls_[i];
        bool now = c.injected;
        for (auto k : c.keys)
            now = now || keysHeld_.test(Index(k));
        for (int p : c.pads)
            now = now || PadHeld(p);
        if (now == c.held) continue;
        c.held = now;
        (now ? c.pressed : c.released) = true;
        changes_.push_back({static_cast<int>(i), now});
        // Catches inputs rebound or injected as "back", beyond the fixed keys handled in
        // HandleEvent.
        if (!now && c.name == "back") backReleased_ = true;
    }
}

const Pointer* Input::FindPointer(int64_t id) const {
    for (size_t i = 0; i < pointerCount_; ++i)
        if (pointers_[i].id == id) return &pointers_[i];
    return nullptr;
}

// Returns null when the id has no slot and none may be made, or when all MaxPointers slots are
// taken. The result is good only until BeginFrame, which moves slots.
Pointer* Input::PointerSlot(int64_t id, bool create) {
    for (size_t i = 0; i < pointerCount_; ++i)
        if (pointers_[i].id == id) return &pointers_[i];
    if (!create || pointerCount_ == MaxPointers) return nullptr;
    Pointer& p = pointers_[pointerCount_++];
    // The slot may still hold the flags of a pointer that was packed away earlier.
    p = Pointer{};
    p.id = id;
    return &p;
}

// A second down for a held pointer is ignored. One that went up earlier in this frame goes down
// again in the same slot, keeping its up flag, so both edges show. With no slot free the pointer
// is dropped, and its later moves and up find nothing.
void Input::PointerDown(int64_t id, Vec2 pos) {
    Pointer* p = PointerSlot(id, true);
    if (!p || p->held) return;
    p->position = p->downPosition = pos;
    p->down = p->held = true;
}

void Input::PointerMove(int64_t id, Vec2 pos) {
    if (Pointer* p = PointerSlot(id, false); p && p->held) p->position = pos;
}

// The slot stays until the next BeginFrame so that readers can see the up edge; downPosition is
// kept, so they can compare where it began and ended.
void Input::PointerUp(int64_t id, Vec2 pos) {
    Pointer* p = PointerSlot(id, false);
    if (!p || !p->held) return;
    p->position = pos;
    p->held = false;
    p->up = true;
}

void Input::InjectTap(Vec2 windowPoint) {
    lastDevice_ = InputDevice::Touch;
    // Two taps in one frame share a slot: the first is lifted here so that its up flag is set
    // before the second goes down.
    if (tapPending_) PointerUp(TapPointerId, windowPoint);
    // A pointer that went up in this frame keeps its slot until BeginFrame: reuse it.
    if (Pointer* p = PointerSlot(TapPointerId, false)) {
        p->position = p->downPosition = windowPoint;
        p->down = p->held = true;
    } else {
        PointerDown(TapPointerId, windowPoint);
    }
    tapPending_ = true;
}

// The swap empties the queue as it hands it over, so each click is delivered once.
std::vector<std::string> Input::TakeClicks() {
    std::vector<std::string> out;
    out.swap(clicks_);
    return out;
}

void Input::AddPad(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* gc = SDL_GameControllerOpen(deviceIndex);
    if (!gc) return;
    // The added event carries a device index, while later button, axis and removal events carry an
    // instance id. Pads are stored under the latter.
    SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(gc));
    if (FindPad(id)) {
        SDL_GameControllerClose(gc); // already open: SDL reports pads present at start-up twice
        return;
    }
    pads_.push_back({id, gc, {}, {}});
}

void Input::AttachVirtualPad(SDL_JoystickID id) {
    if (!FindPad(id)) pads_.push_back({id, nullptr, {}, {}});
}

void Input::RemovePad(SDL_JoystickID id) {
    auto it = std::find_if(pads_.begin(), pads_.end(), [id](const Pad& p) { return p.id == id; });
    if (it == pads_.end()) return;
    if (it->controller) SDL_GameControllerClose(it->controller);
    pads_.erase(it); // its held buttons let go in the Refresh that follows
}

Input::Pad* Input::FindPad(SDL_JoystickID id) {
    for (auto& p : pads_)
        if (p.id == id) return &p;
    return nullptr;
}

// Out-of-range inputs are dropped here because bitset::set throws on them.
void Input::SetPadHeld(Pad& pad, int input, bool held) {
    if (input >= 0 && static_cast<size_t>(input) < pad.held.size())
        pad.held.set(static_cast<size_t>(input), held);
}

// BindPad and SetPads accept any number, so the range is checked before bitset::test, which would
// throw. An unknown input simply reads as not held.
bool Input::PadHeld(int input) const {
    if (input < 0 || input >= SDL_CONTROLLER_BUTTON_MAX + 4) return false;
    for (auto& p : pads_)
        if (p.held.test(static_cast<size_t>(input))) return true;
    return false;
}

// StickThreshold is not applied: any deflection at all makes a pad the one that is read.
Vec2 Input::LeftStick() const {
    for (auto& p : pads_)
        if (p.stick.SqrLength() > 0) return p.stick;
    return {};
}

int Input::ControlIndex(std::string_view name) const {
    for (size_t i = 0; i < controls_.size(); ++i)
        if (controls_[i].name == name) return static_cast<int>(i);
    return -1;
}

// The pointer goes into controls_, so it must not be kept across an AddControl, which may move the
// vector.
Input::Control* Input::FindControl(std::string_view name) {
    int i = ControlIndex(name);
    return i < 0 ? nullptr : &controls_[static_cast<size_t>(i)];
}
const Input::Control* Input::FindControl(std::string_view name) const {
    int i = ControlIndex(name);
    return i < 0 ? nullptr : &controls_[static_cast<size_t>(i)];
}

// Controls are only ever appended, so an index once given out keeps its meaning.
int Input::AddControl(std::string name) {
    if (int i = ControlIndex(name); i >= 0) return i;
    controls_.push_back({std::move(name), {}, {}});
    return static_cast<int>(controls_.size()) - 1;
}

// Creates the control if the name is new. Nothing is refreshed here: a key already down counts for
// the control only from the next Refresh.
void Input::BindKey(std::string_view control, SDL_Scancode key) {
    FindControl(control) ? FindControl(control)->keys.push_back(key)
                         : controls_[size_t(AddControl(std::string(control)))].keys.push_back(key);
}

void Input::BindPad(std::string_view control, int padInput) {
    FindControl(control) ? FindControl(control)->pads.push_back(padInput)
                         : controls_[size_t(AddControl(std::string(control)))].pads.push_back(padInput);
}

void Input::ClearBindings(std::string_view control) {
    if (Control* c = FindControl(control)) {
        c->keys.clear();
        c->pads.clear();
        // A control held through a removed binding is released at once, unless it is also
        // injected.
        Refresh();
    }
}

// An unknown name gives index -1, which Valid turns down, so the answer is false.
bool Input::ControlHeld(std::string_view name) const {
    return ControlHeld(ControlIndex(name));
}
bool Input::ControlPressed(std::string_view name) const {
    return ControlPressed(ControlIndex(name));
}
bool Input::ControlReleased(std::string_view name) const {
    return ControlReleased(ControlIndex(name));
}

// Pad buttons and sticks are left alone, so a control held by a pad stays held. A running capture
// is not ended either.
void Input::ReleaseAll() {
    keysSwallowed_.reset();
    padSwallowed_.reset();
    // Must come before the reset below, which erases the record of which keys need a release edge.
    keysReleased_ |= keysHeld_;
    keysHeld_.reset();
    for (size_t i = 0; i < pointerCount_; ++i)
        if (pointers_[i].held) PointerUp(pointers_[i].id, pointers_[i].position);
    for (auto& c : controls_)
        c.injected = false;
    Refresh();
}

// The injected flag is one more source beside keys and pads: clearing it releases the control only
// if none of those still holds it. Unknown names are ignored.
void Input::SetControlInjected(std::string_view name, bool held) {
    Control* c = FindControl(name);
    if (!c) return;
    c->injected = held;
    Refresh();
}

std::span<const SDL_Scancode> Input::DefaultKeysOf(int control) const {
    if (control < 0 || size_t(control) >= defaults_.size()) return {};
    return defaults_[size_t(control)].keys;
}

std::span<const int> Input::DefaultPadsOf(int control) const {
    if (control < 0 || size_t(control) >= defaults_.size()) return {};
    return defaults_[size_t(control)].pads;
}

// The span must not view this control's own list, as KeysOf returns it, since assign overwrites
// that list while reading. A key already down when it is bound presses the control right away.
void Input::SetKeys(int control, std::span<const SDL_Scancode> keys) {
    if (!Valid(control)) return;
    controls_[size_t(control)].keys.assign(keys.begin(), keys.end());
    Refresh();
}

void Input::SetPads(int control, std::span<const int> pads) {
    if (!Valid(control)) return;
    controls_[size_t(control)].pads.assign(pads.begin(), pads.end());
    Refresh();
}

// Controls added after construction have no snapshot and end up with no bindings. The single
// Refresh at the end avoids edges from half-restored bindings.
void Input::ResetBindings() {
    for (size_t i = 0; i < controls_.size(); ++i) {
        controls_[i].keys = i < defaults_.size() ? defaults_[i].keys : std::vector<SDL_Scancode>{};
        controls_[i].pads = i < defaults_.size() ? defaults_[i].pads : std::vector<int>{};
    }
    Refresh();
}

void Input::StartCapture() {
    capturing_ = true;
    captured_ = {};
}

// An empty answer leaves the capture running, so this can be polled each frame. The swallow marks
// outlive the capture on purpose: the caught key is usually still down, and its release must not
// act.
Input::Captured Input::TakeCaptured() {
    if (captured_.device == InputDevice::None) return {};
    capturing_ = false;
    return std::exchange(captured_, {});
}

} // namespace engine
