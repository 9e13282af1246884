/*
 * Rebinds the keys and pad buttons of the actions in kActions and shows the result in the window's
 * cells. A click on a cell goes to StartWaiting, which records the action and starts the input's
 * capture; Update then polls for a captured press and passes it to Take, which cancels, refuses
 * and waits on, or binds and saves. waiting_ and waitingPad_ hold the state of the wait, so the
 * cells need a ShowBindings after a change to them.
 */
#include "game/ui/UIWindowControls.hpp"

#include <algorithm>

#include "engine/core/Object.hpp"
#include "engine/core/World.hpp"
#include "engine/input/Bindings.hpp"
#include "engine/input/ControlsFile.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/DataManager.hpp"
#include "game/core/LocalizedText.hpp"
#include "game/core/Localizator.hpp"
#include "game/sound/Sounds.hpp"

namespace game {

SB_COMPONENT(UIWindowControls) {
    t.Base<UIWindow>();
    t.Field("keyButtons", &UIWindowControls::keyButtons);
    t.Field("padButtons", &UIWindowControls::padButtons);
    t.Field("keyLabels", &UIWindowControls::keyLabels);
    t.Field("padLabels", &UIWindowControls::padLabels);
    t.Field("textHint", &UIWindowControls::textHint);
    t.Method("OnKeyButton", &UIWindowControls::OnKeyButton);
    t.Method("OnPadButton", &UIWindowControls::OnPadButton);
    t.Method("OnReset", &UIWindowControls::OnReset);
    t.Method("OnCloseButton", &UIWindowControls::OnCloseButton);
}

namespace {
// Counts every input from StickLeft upwards as a stick direction, so the stick codes have to stay
// numbered after the buttons.
bool IsStick(int padInput) {
    return padInput >= engine::PadButton(engine::PadInput::StickLeft);
}

// Without a Localizator the key itself serves as the text.
std::string Localized(const char* key) {
    const Localizator* loc = DataManager::Localizator();
    return loc ? loc->GetString(key) : key;
}
} // namespace

std::string UIWindowControls::PadCaption(int padInput) {
    switch (padInput) {
    case SDL_CONTROLLER_BUTTON_A: return "A";
    case SDL_CONTROLLER_BUTTON_B: return "B";
    case SDL_CONTROLLER_BUTTON_X: return "X";
    case SDL_CONTROLLER_BUTTON_Y: return "Y";
    case SDL_CONTROLLER_BUTTON_BACK: return "Back";
    case SDL_CONTROLLER_BUTTON_GUIDE: return "Guide";
    case SDL_CONTROLLER_BUTTON_START: return "Start";
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: return "LS";
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return "RS";
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return "LB";
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return "RB";
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return Localized("pad_dpad") + " ↑";
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return Localized("pad_dpad") + " ↓";
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return Localized("pad_dpad") + " ←";
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return Localized("pad_dpad") + " →";
    case engine::PadButton(engine::PadInput::StickLeft): return Localized("pad_stick") + " ←";
    case engine::PadButton(engine::PadInput::StickRight): return Localized("pad_stick") + " →";
    case engine::PadButton(engine::PadInput::StickUp): return Localized("pad_stick") + " ↑";
    case engine::PadButton(engine::PadInput::StickDown): return Localized("pad_stick") + " ↓";
    default: return engine::Bindings::PadName(padInput);
    }
}

std::string UIWindowControls::KeysCaption(std::span<const SDL_Scancode> keys) {
    std::string s;
    for (SDL_Scancode k : keys) {
        const std::string name = engine::Bindings::KeyName(k);
        // A nameless key is skipped before the separator is added, so it leaves no stray comma; a
        // list of nameless keys reads as empty.
        if (name.empty()) continue;
        if (!s.empty()) s += ", ";
        s += name;
    }
    return s.empty() ? "—" : s;
}

// UIWindow::Open calls this before it activates the window, so the cells are filled before they
// show. ShowBindings is called here too because StopWaiting returns early when nothing was
// awaited.
void UIWindowControls::OnOpen() {
    StopWaiting();
    ShowBindings();
    Hint("controls_hint");
}

void UIWindowControls::OnClose() {
    StopWaiting();
}

void UIWindowControls::OnDisable() {
    // A wait left behind would keep swallowing every key of the world's input.
    StopWaiting();
}

void UIWindowControls::OnCloseButton() {
    Sounds::PlayButtonSound();
    StopWaiting();
    Close(true);
}

void UIWindowControls::OnKeyButton(int index) {
    Sounds::PlayButtonSound();
    StartWaiting(index, false);
}

void UIWindowControls::OnPadButton(int index) {
    Sounds::PlayButtonSound();
    StartWaiting(index, true);
}

void UIWindowControls::OnReset() {
    Sounds::PlayButtonSound();
    StopWaiting();
    engine::Input& input = engine::Input::Of(world());
    input.ResetBindings();
    ShowBindings();
    if (engine::ControlsFile::Of(world()).Save(input))
        Hint("controls_defaults");
    else
        Hint("controls_not_saved");
}

// Called during a wait, it moves the wait to the new cell, and the redraw gives the former cell
// its caption back. An index outside kActions is ignored.
void UIWindowControls::StartWaiting(int index, bool pad) {
    if (index < 0 || size_t(index) >= kActions.size()) return;
    waiting_ = index;
    waitingPad_ = pad;
    engine::Input::Of(world()).StartCapture();
    ShowBindings();
    Hint(pad ? "controls_press_pad" : "controls_press_key", Localized(kActionKeys[size_t(index)]));
}

// Repeated calls do nothing: OnCloseButton ends the wait, and Close then comes here again through
// OnClose.
void UIWindowControls::StopWaiting() {
    if (waiting_ < 0) return;
    waiting_ = -1;
    engine::Input::Of(world()).StopCapture();
    ShowBindings();
}

void UIWindowControls::Update() {
    if (waiting_ < 0) return;
    engine::Input& input = engine::Input::Of(world());
    // Pointers are looked at before the captured press, so a touch or click in the same frame
    // cancels the wait and the press is not bound.
    for (const engine::Pointer& p : input.Pointers())
        if (p.down) {
            StopWaiting();
            Hint("controls_hint");
            return;
        }
    const engine::Input::Captured c = input.TakeCaptured();
    if (c.device != engine::InputDevice::None) Take(c);
}

void UIWindowControls::Take(const engine::Input::Captured& c) {
    engine::Input& input = engine::Input::Of(world());
    // Tested before the device is compared with waitingPad_, so Escape also cancels a pad wait and
    // Back a key wait. Neither can be bound here.
    const bool cancel = (c.device == engine::InputDevice::Keyboard && c.key == SDL_SCANCODE_ESCAPE) ||
                        (c.device == engine::InputDevice::Gamepad && c.padButton == SDL_CONTROLLER_BUTTON_BACK);
    if (cancel) {
        StopWaiting();
        Hint("controls_hint");
        return;
    }
    const bool pad = c.device == engine::InputDevice::Gamepad;
    const int control = input.ControlIndex(kActions[size_t(waiting_)]);
    // A press of the other kind, or a key without a name the file could keep: wait on.
    if (pad != waitingPad_ || control < 0 || (!pad && engine::Bindings::KeyName(c.key).empty())) {
        // waiting_ stays as it is; capture is started again so that the next press goes to the
        // same action.
        input.StartCapture();
        return;
    }
    // The waiting action is left out, so its own key may be pressed again. Waiting for jump (2)
    // and pressing a key of left (0) gives other = 0, and the hint names left.
    const int other = pad ? ActionUsingPad(c.padButton, waiting_) : ActionUsing(c.key, waiting_);
    if (other >= 0) {
        input.StartCapture();
        Hint(pad ? "controls_pad_taken" : "controls_key_taken", Localized(kActionKeys[size_t(other)]));
        return;
    }
    if (pad) {
        // The stick keeps running the hero: only the buttons give way.
        std::vector<int> pads;
        // The stick directions go into the new list first. With StickLeft and d-pad left bound,
        // pressing X leaves StickLeft and X.
        for (int p : input.PadsOf(control))
            if (IsStick(p)) pads.push_back(p);
        pads.push_back(c.padButton);
        input.SetPads(control, pads);
    } else {
        const SDL_Scancode key = c.key;
        input.SetKeys(control, std::span<const SDL_Scancode>(&key, 1));
    }
    // Cleared before the redraw, or the cell would still show the waiting mark instead of its new
    // caption.
    waiting_ = -1;
    ShowBindings();
    Saved(engine::ControlsFile::Of(world()).Save(input));
}

void UIWindowControls::Saved(bool ok) {
    Hint(ok ? "controls_saved" : "controls_not_saved");
}

// Gives the kActions index of the first other action that has the key, or -1. Controls outside
// kActions are not searched.
int UIWindowControls::ActionUsing(SDL_Scancode key, int except) const {
    const engine::Input& input = engine::Input::Of(world());
    for (size_t i = 0; i < kActions.size(); ++i) {
        const int control = input.ControlIndex(kActions[i]);
        if (int(i) == except || control < 0) continue;
        const auto keys = input.KeysOf(control);
        if (std::find(keys.begin(), keys.end(), key) != keys.end()) return int(i);
    }
    return -1;
}

int UIWindowControls::ActionUsingPad(int padButton, int except) const {
    const engine::Input& input = engine::Input::Of(world());
    for (size_t i = 0; i < kActions.size(); ++i) {
        const int control = input.ControlIndex(kActions[i]);
        if (int(i) == except || control < 0) continue;
        const auto pads = input.PadsOf(control);
        if (std::find(pads.begin(), pads.end(), padButton) != pads.end()) return int(i);
    }
    return -1;
}

void UIWindowControls::ShowBindings() {
    const engine::Input& input = engine::Input::Of(world());
    for (size_t i = 0; i < kActions.size(); ++i) {
        const int control = input.ControlIndex(kActions[i]);
        // At most one of an action's two cells shows the waiting mark, chosen by waitingPad_.
        const bool waitKey = waiting_ == int(i) && !waitingPad_, waitPad = waiting_ == int(i) && waitingPad_;
        if (i < keyLabels.size())
            if (engine::Text* t = keyLabels[i].Get())
                t->SetText(waitKey ? "…" : control < 0 ? "—" : KeysCaption(input.KeysOf(control)));
        if (i < padLabels.size())
            if (engine::Text* t = padLabels[i].Get()) {
                std::string s;
                if (control >= 0)
                    for (int p : input.PadsOf(control)) {
                        if (!s.empty()) s += ", ";
                        s += PadCaption(p);
                    }
                t->SetText(waitPad ? "…" : s.empty() ? "—" : s);
            }
    }
}

// Without an insert the hint gets the key itself. With one, the text is looked up here and its
// first * replaced: "Key for *" and "Jump" give "Key for Jump". A text without * is shown
// unchanged.
void UIWindowControls::Hint(const char* key, const std::string& insert) {
    LocalizedText* hint = textHint.Get();
    if (!hint) return;
    if (insert.empty()) {
        hint->SetText(std::string(key));
        return;
    }
    std::string s = Localized(key);
    if (const size_t star = s.find('*'); star != std::string::npos) s.replace(star, 1, insert);
    hint->SetTextDirect(s);
}

} // namespace game
