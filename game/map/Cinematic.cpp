/*
 * Plays a list of pictures, working out alpha and scale from the time the current one has been up.
 * NextFrame sets up a picture and restarts that clock, Update advances it, and Show applies the
 * result to the image and caption. A tap on the last picture switches Update to a closing fade
 * with a clock of its own. The show always finishes in End, which requests the next scene once.
 */
#include "game/map/Cinematic.hpp"

#include <algorithm>

#include "engine/core/Maths.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/DataManager.hpp"
#include "game/core/LocalizedText.hpp"
#include "game/core/PlayerData.hpp"
#include "game/core/SceneTransit.hpp"
#include "game/sound/SoundPlayer.hpp"
#include "game/sound/Sounds.hpp"

namespace game {

namespace {
// A little larger than the screen: a turned picture's edges stay well outside it.
constexpr float kOverscan = 1.02f;
} // namespace

SB_COMPONENT(Cinematic) {
    t.Field("frameDuration", &Cinematic::frameDuration);
    t.Field("fadeDuration", &Cinematic::fadeDuration);
    t.Field("scaleUp", &Cinematic::scaleUp);
    t.Field("torque", &Cinematic::torque);
    t.Field("sprites", &Cinematic::sprites);
    t.Field("captions", &Cinematic::captions);
    t.Field("nextSceneName", &Cinematic::nextSceneName);
    t.Field("music", &Cinematic::music);
    t.Field("image", &Cinematic::image);
    t.Field("caption", &Cinematic::caption);
    t.Method("OnTap", &Cinematic::OnTap);
    t.Method("Skip", &Cinematic::Skip);
}

void Cinematic::Start() {
    // The profile's sound switch holds here too: a player who turned the sound off hears nothing.
    const PlayerData* profile = DataManager::PlayerData();
    // With no profile loaded the sound counts as switched on.
    SoundPlayer::Initialize(profile && profile->soundMute);
    Sounds::Ensure();
    NextFrame();
    // An empty picture list ends the show inside NextFrame, so the music is started after it and
    // only if the show goes on.
    if (!ended && !music.empty()) SoundPlayer::PlayMusic(music, false);
}

void Cinematic::NextFrame() {
    if (ended) return;
    if (index >= static_cast<int>(sprites.size())) {
        End();
        return;
    }
    engine::Image* img = image.Get();
    if (img) {
        img->SetSprite(sprites[static_cast<size_t>(index)]);
        // Clears the growth and turn of the previous picture. The rotation needs this most, as
        // Show adds to it frame by frame.
        img->object().SetLocalScale(engine::Vec2{1, 1});
        img->object().SetLocalRotation(0);
        if (auto* rt = img->GetRect()) rt->anchoredPosition = {};
    }
    if (LocalizedText* text = caption.Get()) {
        // The caption list may be shorter than the picture list; a picture beyond its end gets an
        // empty key, which hides the caption object.
        const std::string key = index < static_cast<int>(captions.size()) ? captions[static_cast<size_t>(index)] : "";
        text->object().SetActive(!key.empty());
        if (!key.empty()) text->SetText(key);
    }
    // From here on index counts the pictures shown, so an index equal to the list's size means
    // that the last one is up.
    ++index;
    elapsed = 0;
    // Applies the starting alpha now; after a tap the new picture would otherwise keep the alpha
    // of the one it replaced until the next update.
    Show(0);
}

void Cinematic::Update() {
    if (ended) return;
    const float dt = engine::Time::Delta();
    if (ending) {
        // The fade starts from the alpha at the moment of the tap: a picture tapped at 0.5 goes
        // down from 0.5 without a jump.
        endElapsed += dt;
        const float t = fadeDuration > 0 ? engine::Mathf::Clamp01(endElapsed / fadeDuration) : 1;
        alpha = endFrom * (1 - t);
        Show(dt);
        if (t >= 1) End();
        return;
    }
    elapsed += dt;
    const float fadeOutAt = frameDuration - fadeDuration;
    const bool last = index >= static_cast<int>(sprites.size());
    // The music fades with the last picture: from second 2 with a 3 second frame and a 1 second
    // fade. The musicFaded flag keeps the fade from starting again each frame, or on a tap made
    // while it runs.
    if (last && !musicFaded && elapsed >= fadeOutAt && !music.empty()) {
        musicFaded = true;
        SoundPlayer::FadeMusic(SoundPlayer::VolumeMusic(), 0, fadeDuration);
    }
    Show(dt);
    if (elapsed >= frameDuration) NextFrame();
}

void Cinematic::Show(float dt) {
    // During the closing fade Update sets the alpha, so it must not be worked out here again.
    if (!ending) {
        // The floor keeps the divisions below from dividing by zero when the fade time is 0.
        const float fade = std::max(fadeDuration, 1e-4f);
        const float fadeOutAt = frameDuration - fadeDuration;
        // With the defaults alpha is 0.5 at 0.5 seconds, 1 between seconds 1 and 2, and 0.5 again
        // at 2.5.
        if (elapsed < fadeDuration) alpha = engine::Mathf::Clamp01(elapsed / fade);
        else if (elapsed < fadeOutAt) alpha = 1;
        else alpha = 1 - engine::Mathf::Clamp01((elapsed - fadeOutAt) / fade);
    }
    engine::Image* img = image.Get();
    if (!img) return;
    FitPicture();
    const float t = frameDuration > 0 ? engine::Mathf::Clamp01(elapsed / frameDuration) : 1;
    // A scaleUp of 1.1 gives 1.05 at half time. In the closing fade elapsed stands still, so the
    // growth stops while the turn goes on.
    const float s = 1 + (scaleUp - 1) * t;
    img->object().SetLocalScale(engine::Vec2{s, s});
    // Degrees per second times the frame's time: the same turn at any frame rate.
    if (t < 1) img->object().SetLocalRotation(img->object().LocalRotation() + torque * dt);
    img->color.a = alpha;
    if (LocalizedText* text = caption.Get())
        if (engine::Text* label = text->GetText()) label->color.a = alpha;
}

void Cinematic::FitPicture() {
    // Cover the screen at any shape, keeping the picture's proportions: the parts outside are cut.
    engine::Image* img = image.Get();
    engine::RectTransform* rt = img ? img->GetRect() : nullptr;
    const engine::Sprite* sprite = img ? img->GetSprite() : nullptr;
    const engine::Object* parent = img ? img->object().Parent() : nullptr;
    const auto* area = parent ? parent->GetComponent<engine::RectTransform>() : nullptr;
    if (!rt || !sprite || !area) return;
    const engine::Vec2 screen = area->Size(), native = sprite->SizePixels();
    if (native.x <= 0 || native.y <= 0) return;
    // The larger ratio makes the picture cover both sides: a 500 by 500 picture on a 1000 by 500
    // area has ratios 2 and 1, so k is 2.04 and the picture becomes 1020 by 1020.
    const float k = std::max(screen.x / native.x, screen.y / native.y) * kOverscan;
    rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
    rt->SetSize(native * k);
}

void Cinematic::OnTap() {
    if (ended || ending) return;
    if (index < static_cast<int>(sprites.size())) {
        NextFrame();
        return;
    }
    ending = true;
    endFrom = alpha;
    endElapsed = 0;
    if (!music.empty() && !musicFaded) {
        musicFaded = true;
        SoundPlayer::FadeMusic(SoundPlayer::VolumeMusic(), 0, fadeDuration);
    }
}

void Cinematic::Skip() {
    Sounds::PlayButtonSound();
    End();
}

void Cinematic::End() {
    if (ended) return;
    // Update, OnTap and NextFrame all return early on this flag, so the show stands still while
    // the next scene opens.
    ended = true;
    if (engine::Image* img = image.Get())
        if (auto* button = img->GetComponent<engine::Button>()) button->SetInteractable(false);
    SceneTransit::LoadScene(nextSceneName);
}

} // namespace game
