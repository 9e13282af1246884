/*
 * Shows a sign's picture and text in a canvas group that fades by the sign of k. Show fills the
 * window and sets k to 1, Hide sets it to -1, and Update moves the alpha until it reaches an end,
 * where k returns to 0. ShowText picks the text for the current input device and language and
 * records both; Update compares them each frame and calls it again when one differs.
 */
#include "game/ui/TutorialWindow.hpp"

#include <algorithm>

#include "engine/core/Object.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/core/DataManager.hpp"
#include "game/core/LocalizedText.hpp"
#include "game/core/Localizator.hpp"
#include "game/ui/UIWindowControls.hpp"

namespace game {

SB_COMPONENT(TutorialWindow) {
    t.Field("pic", &TutorialWindow::pic);
    t.Field("text", &TutorialWindow::text);
    t.Field("fadeSpeed", &TutorialWindow::fadeSpeed);
}

// Caches the group and the rectangle, then hides the window until Show activates it.
void TutorialWindow::Awake() {
    group_ = object().GetComponent<engine::CanvasGroup>();
    rect_ = object().GetComponent<engine::RectTransform>();
    object().SetActive(false);
}

float TutorialWindow::Alpha() const { return group_ ? group_->alpha : 0; }

std::string TutorialWindow::KeyForInput(const std::string& keyDesc) {
    const char* suffix = "_keys";
    switch (engine::Input::Current().LastDevice()) {
    case engine::InputDevice::None: // nothing pressed yet, or the mouse: a desktop, so the keys
    case engine::InputDevice::Mouse:
    case engine::InputDevice::Keyboard:
        break;
    case engine::InputDevice::Gamepad:
        suffix = "_pad";
        break;
    case engine::InputDevice::Touch:
        suffix = "_touch";
        break;
    }
    std::string key = keyDesc + suffix;
    const Localizator* loc = DataManager::Localizator();
    // A text without a variant for this device falls back to the plain key, so only texts that
    // differ by input need suffixed entries.
    return loc && loc->Has(key) ? key : keyDesc;
}

std::string TutorialWindow::FillControls(std::string text, bool pad) {
    const engine::Input& input = engine::Input::Current();
    for (const char* action : UIWindowControls::kActions) {
        const std::string mark = std::string("{") + action + "}";
        size_t at = text.find(mark);
        if (at == std::string::npos) continue;
        const int control = input.ControlIndex(action);
        std::string caption;
        if (control < 0) {
            // An action with no control, or a control with no pad button, reads as a dash, so the
            // raw mark never reaches the player.
            caption = "—";
        } else if (pad) {
            for (int p : input.PadsOf(control)) {
                if (!caption.empty()) caption += ", ";
                caption += UIWindowControls::PadCaption(p);
            }
            if (caption.empty()) caption = "—";
        } else {
            caption = UIWindowControls::KeysCaption(input.KeysOf(control));
        }
        // The search resumes after the inserted caption, so a caption is never scanned again. In
        // "Press {jump}!" the mark is at 6; with "Space" put in, the next search starts at 11.
        for (; at != std::string::npos; at = text.find(mark, at + caption.size()))
            text.replace(at, mark.size(), caption);
    }
    return text;
}

void TutorialWindow::ShowText() {
    const engine::InputDevice device = engine::Input::Current().LastDevice();
    shownFor_ = static_cast<int>(device);
    shownKey_ = KeyForInput(keyDesc_);
    LocalizedText* t = text.Get();
    if (!t) return;
    const Localizator* loc = DataManager::Localizator();
    shownLanguage_ = loc ? loc->Language() : std::string();
    const std::string value = loc ? loc->GetString(shownKey_) : std::string();
    // A text without marks goes in as a key; one with marks is composed here and written directly.
    if (value.find('{') == std::string::npos) {
        t->SetText(shownKey_);
        return;
    }
    // The text names the keys bound now: the label stops following the table by itself, and the
    // window shows it again when the language changes.
    t->key.clear();
    t->SetTextDirect(FillControls(value, device == engine::InputDevice::Gamepad));
}

void TutorialWindow::Show(engine::Vec2 position, const engine::AssetRef<engine::Sprite>& spritePic,
                          const std::string& keyDesc,
                          const engine::Component* sign) {
    object().SetActive(true);
    if (rect_) rect_->anchoredPosition = position;
    if (engine::Image* p = pic.Get()) {
        const bool has = !spritePic.empty();
        if (has) {
            p->SetSprite(spritePic);
            p->SetNativeSize();
        }
        // Hiding the picture's object keeps the previous sign's sprite from showing beside a text
        // that has none.
        p->object().SetActive(has);
    }
    keyDesc_ = keyDesc;
    ShowText();
    // The handle needs a non-const component, but ShowingSign hands it out as const again.
    sign_ = const_cast<engine::Component*>(sign);
    k = 1;
    if (group_) group_->alpha = 0;
}

void TutorialWindow::Update() {
    // The player may put the pad down and touch the screen while the window is up.
    if (!keyDesc_.empty()) {
        const Localizator* loc = DataManager::Localizator();
        if (static_cast<int>(engine::Input::Current().LastDevice()) != shownFor_ ||
            (loc && loc->Language() != shownLanguage_))
            ShowText();
    }
    if (k == 0 || !group_) return;
    // Hide during a fade-in turns round from the current alpha, without a jump. At fadeSpeed 2 a
    // frame of 0.1 s moves the alpha by 0.2, so a full fade takes 0.5 s.
    group_->alpha = std::clamp(group_->alpha + engine::Time::Delta() * fadeSpeed * static_cast<float>(k), 0.0f, 1.0f);
    if (group_->alpha <= 0) {
        k = 0;
        // The sign is forgotten only once the window is fully faded, so ShowingSign still names it
        // during the fade-out.
        sign_.Reset();
        object().SetActive(false);
    } else if (group_->alpha >= 1) {
        k = 0;
    }
}

} // namespace game
