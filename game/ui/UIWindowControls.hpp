#pragma once
// The controls window, opened from the options window: every action of play on the keyboard and on
// the gamepad. Pressing an action's key (or pad) cell waits for the new key (pad button); Escape, the
// pad's Back button or a finger or the mouse going down anywhere cancels the wait. A key or button
// another action already uses is refused, naming that action, and the wait goes on. Defaults puts
// every control back. Each change is written at once to the data folder's controls.json (a failure
// is said in the window and on the strip); the next start reads it back.
//
// The menus' own keys (arrows, Enter, Escape; the d-pad, A and B) keep working whatever is bound, so
// the windows can always be worked. The pad's stick keeps running the hero whatever button is bound.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Handle.hpp"
#include "engine/input/Input.hpp"
#include "game/ui/UIWindow.hpp"

namespace engine {
class Text;
}

namespace game {

class LocalizedText;

class UIWindowControls : public UIWindow {
public:
    /// The actions offered, in row order, and the text key of each one's name.
    static constexpr std::array<const char*, 5> kActions{"left", "right", "jump", "attack", "pause"};
    static constexpr std::array<const char*, 5> kActionKeys{"control_left", "control_right", "control_jump",
                                                            "control_attack", "control_pause"};

    // --- authored, one per action in kActions order
    std::vector<engine::Handle<engine::Button>> keyButtons, padButtons;
    std::vector<engine::Handle<engine::Text>> keyLabels, padLabels;
    /// What to do now, what was refused, whether the change was kept.
    engine::Handle<LocalizedText> textHint;

    /// Waits for a new key (pad button) of action `index`.
    void OnKeyButton(int index);
    void OnPadButton(int index);
    /// Every control bound as by default, written at once.
    void OnReset();
    void OnCloseButton();

    void OnOpen() override;
    void OnClose() override;
    void Update() override;
    void OnDisable() override;

    /// The caption of a pad input ("A", "LB", "D-pad ←", "Stick →").
    static std::string PadCaption(int padInput);
    /// The caption of a key list ("Left, A"; "—" for none).
    static std::string KeysCaption(std::span<const SDL_Scancode> keys);

private:
    void StartWaiting(int index, bool pad);
    void StopWaiting();
    void Take(const engine::Input::Captured& c);
    void Saved(bool ok);
    void ShowBindings();
    void Hint(const char* key, const std::string& insert = {});
    int ActionUsing(SDL_Scancode key, int except) const;
    int ActionUsingPad(int padButton, int except) const;

    int waiting_ = -1; // the action whose new key or button is awaited, -1 none
    bool waitingPad_ = false;
};

} // namespace game
