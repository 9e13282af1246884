// The options window in a level (in place of the pause window) and what its choices change: at once,
// and after the process starts again (the settings file and the saved profile read anew).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.hpp"
#include "engine/core/Object.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/LocalizedText.hpp"
#include "engine/input/ControlsFile.hpp"
#include "engine/input/Input.hpp"
#include "engine/storage/AtomicFile.hpp"
#include "engine/storage/Settings.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/hero/TouchControlsVisibility.hpp"
#include "game/hero/TouchInput.hpp"
#include "game/sound/SoundPlayer.hpp"
#include "game/ui/IngameUI.hpp"
#include "game/ui/SubstrateCurtain.hpp"
#include "game/ui/ToggleGroup.hpp"
#include "game/ui/UIWindow.hpp"
#include "game/level/BestRunGhost.hpp"
#include "game/ui/UIWindowControls.hpp"
#include "game/ui/UIWindowOptions.hpp"
#include "game/ui/WindowsUI.hpp"
#include "platform/cloud/CloudServices.hpp"
#include "tests/game/ui/HudInLevel.hpp"

namespace game {
namespace {

// Opens the options through the handlers of the pause and options buttons, works their controls,
// and checks the outcome in DataManager, SoundPlayer, the input and the files in the test's data
// folder. OptionsInLevel attaches a cloud before it loads the HUD, and puts the volumes back
// afterwards because they are static and would carry into the next test. ControlsInLevel adds
// made-up key and pad events for rebinding. OptionsKept takes one choice per parameter, checks it,
// rebuilds the settings, cloud, profile and world from what was stored, and runs the same check
// again.
class OptionsInLevel : public testing::HudInLevel {
protected:
    void SetUp() override {
        HudInLevel::SetUp();
        cloud = std::make_unique<platform::CloudServices>(dir / "cloud");
        cloud->Initialize(true, true, false);
        cloud->Pump();
        DataManager::SetCloud(cloud.get());
        engine::Audio::SetMasterVolume(1);
        LoadHud();
    }
    // The cloud is released last: DataManager was given its raw pointer, so it has to outlive
    // whatever the base TearDown still does with the level and the profile.
    void TearDown() override {
        engine::Audio::SetMasterVolume(1);
        SoundPlayer::SetMusicLevel(1);
        SoundPlayer::SetEffectsLevel(1);
        HudInLevel::TearDown();
        cloud.reset();
    }
    /// Pause, then the options (as the buttons do).
    UIWindowOptions* OpenOptions() {
        // The options take the place of the pause window, so that one is opened and left to settle
        // first.
        hud->OnButtonPause();
        Settle();
        windows->OnButtonOptions();
        auto* o = dynamic_cast<UIWindowOptions*>(windows->OptionsWindow());
        EXPECT_NE(o, nullptr);
        Frames(1); // its labels show their texts from their first frame
        return o;
    }
    engine::Object* Part(UIWindow* o, const char* path) {
        engine::Object* p = o->object().Find(path);
        EXPECT_NE(p, nullptr) << path;
        return p;
    }
    // Part has already reported a missing path, so the test goes on to its other checks instead of
    // crashing here.
    void Click(UIWindow* o, const char* path) {
        if (engine::Object* p = Part(o, path)) p->GetComponent<engine::Button>()->Click();
    }
    std::string TextOf(engine::Object* o) {
        auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
        return t ? t->text : "(none)";
    }

    std::unique_ptr<platform::CloudServices> cloud;
};

TEST_F(OptionsInLevel, ReplacesThePauseWindowAndGivesItBack) {
    UIWindowOptions* options = OpenOptions();
    ASSERT_NE(options, nullptr);
    UIWindow* pause = windows->windowPause.Get();
    EXPECT_FALSE(pause->object().activeSelf());
    EXPECT_TRUE(options->object().activeSelf());
    EXPECT_FALSE(options->Animating()) << "the two windows swap without animation";
    EXPECT_EQ(windows->ActiveWindow(), options);
    EXPECT_EQ(Title(), "Options");
    EXPECT_FLOAT_EQ(engine::Time::Scale(), 0);
    // Either is enough to keep touches off the HUD: its canvas is disabled, or it no longer takes
    // part in hit testing.
    EXPECT_FALSE(hud->HudCanvas()->HitTesting() && hud->HudCanvas()->enabled()) << "the HUD takes no touches";
    EXPECT_NEAR(windows->substrateCurtain->Alpha(), windows->curtainAlpha, 1e-4) << "still dimmed";
    Frames(30);
    EXPECT_FLOAT_EQ(engine::Time::Scale(), 0) << "time stands still while the options show";

    Click(options, "ButtonClose");
    EXPECT_FALSE(options->object().activeSelf());
    EXPECT_TRUE(pause->object().activeSelf());
    EXPECT_EQ(windows->ActiveWindow(), pause);
    EXPECT_EQ(Title(), IngameUI::levelTitle());

    // Opened a second time, the same window comes back.
    windows->OnButtonOptions();
    EXPECT_EQ(windows->OptionsWindow(), options);
    Click(options, "ButtonClose");
    windows->OnButtonResume();
    ExpectPlayResumed();
}

TEST_F(OptionsInLevel, TheLanguageSwitchRelabelsEveryOpenText) {
    UIWindowOptions* options = OpenOptions();
    ASSERT_NE(options, nullptr);
    // Looked up while the pause window is hidden behind the options, to show that inactive labels
    // are translated as well.
    engine::Object* resume = windows->windowPause->object().Find("ButtonResume/Label");
    struct Step {
        const char* button;
        const char *language, *row, *title, *resume;
    };
    // English comes last, so the window closes in the language the test began with.
    for (const Step& s : {Step{"Language/Toggles/Russian", "ru", "Язык", "Параметры", "Продолжить"},
                          Step{"Language/Toggles/English", "en", "Language", "Options", "Resume"}}) {
        Click(options, s.button);
        EXPECT_EQ(DataManager::Localizator()->Language(), s.language);
        EXPECT_EQ(TextOf(Part(options, "Language/Name")), s.row);
        EXPECT_EQ(Title(), s.title) << "the title strip follows too";
        EXPECT_EQ(TextOf(resume), s.resume) << "also the hidden pause window";
        EXPECT_EQ(options->toggleLanguage->selectedId, std::string(s.language) == "ru" ? 1 : 0);
    }
    Click(options, "ButtonClose");
    EXPECT_EQ(Title(), IngameUI::levelTitle());
}

TEST_F(OptionsInLevel, TheSensitivityReachesTheTouchInputOnlyWhenChanged) {
    TouchInput* input = TouchInput::Instance;
    ASSERT_NE(input, nullptr);
    // Set on the input alone, so the profile still holds 1. If closing the window copied the
    // profile's value without a change, the 0.5 would turn into 1.
    input->SetSensitivity01(0.5f); // differs from the profile's 1
    UIWindowOptions* options = OpenOptions();
    Click(options, "ButtonClose");
    EXPECT_FLOAT_EQ(input->GetSensitivity01(), 0.5f) << "closed without moving the slider";

    windows->OnButtonOptions();
    options->sliderSensitivity->SetValue(0.2f);
    EXPECT_FLOAT_EQ(Profile().sensitivity01, 0.2f);
    EXPECT_FLOAT_EQ(input->GetSensitivity01(), 0.5f) << "not before the window closes";
    Click(options, "ButtonClose");
    EXPECT_NEAR(input->GetSensitivity01(), 0.2f, 1e-5);
}

TEST_F(OptionsInLevel, TheTouchButtonsSizeAndOpacityShowAtOnceAndAreKeptInTheSettings) {
    engine::Object* left = touch->Find("Left");
    engine::Object* right = touch->Find("Right");
    ASSERT_TRUE(left && right);
    auto* leftRect = left->GetComponent<engine::RectTransform>();
    auto* rightRect = right->GetComponent<engine::RectTransform>();
    const engine::Vec2 leftAt = leftRect->anchoredPosition, rightAt = rightRect->anchoredPosition;
    EXPECT_FLOAT_EQ(left->LocalScale().x, 1) << "the default size is the authored layout";
    UIWindowOptions* options = OpenOptions();
    ASSERT_NE(options, nullptr);
    EXPECT_FLOAT_EQ(options->sliderTouchSize->Value(), TouchControlsVisibility::kDefaultSize01);
    EXPECT_FLOAT_EQ(options->sliderTouchOpacity->Value(), TouchControlsVisibility::kDefaultOpacity01);
    // These are slider positions from 0 to 1, not the scale or the alpha themselves: a size of 1
    // gives a scale of 1.2, and an opacity of 0 gives an alpha of 0.35, so the faintest choice can
    // still be seen.
    options->sliderTouchSize->SetValue(1);
    options->sliderTouchOpacity->SetValue(0);
    // At once: each button grows about its corner, and so does its place, so they still do not meet.
    EXPECT_FLOAT_EQ(left->LocalScale().x, 1.2f);
    EXPECT_FLOAT_EQ(leftRect->anchoredPosition.x, leftAt.x * 1.2f);
    EXPECT_FLOAT_EQ(rightRect->anchoredPosition.x, rightAt.x * 1.2f);
    EXPECT_LE(leftRect->anchoredPosition.x + 200 * 1.2f, rightRect->anchoredPosition.x) << "no overlap";
    // Shown to a finger (in the screen's corner, clear of the window), they are as faint as chosen.
    SDL_Event e{};
    e.type = SDL_FINGERDOWN;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = 1;
    // SDL gives finger positions as fractions of the window, so this is one hundredth in from the
    // left and from the top.
    e.tfinger.x = e.tfinger.y = 0.01f;
    engine::Input::Of(*world).HandleEvent(e);
    e.type = SDL_FINGERUP;
    engine::Input::Of(*world).HandleEvent(e);
    Frames(30);
    EXPECT_NEAR(touch->GetComponent<engine::CanvasGroup>()->alpha, 0.35f, 1e-5);
    Click(options, "ButtonClose");
    // Kept in the device settings at once: the next level's controls come up the same.
    engine::Settings file(dir / "settings.json");
    // The fallback of -1 lies outside the slider's range, so a key that was never written cannot
    // pass for a stored 1 or 0.
    EXPECT_FLOAT_EQ(file.GetFloat(TouchControlsVisibility::kSizeKey, -1), 1);
    EXPECT_FLOAT_EQ(file.GetFloat(TouchControlsVisibility::kOpacityKey, -1), 0);
    // A second copy of the controls, made from the template after the change, has to take its size
    // from what was kept, as nobody moves a slider for it.
    engine::Object* next = world->Instantiate(engine::TemplateRef{"templates/hud/touch_controls.json"});
    ASSERT_NE(next, nullptr);
    EXPECT_FLOAT_EQ(next->Find("Left")->LocalScale().x, 1.2f);
}

TEST_F(OptionsInLevel, ThePrivacyButtonShowsThePolicyBesideTheWindow) {
    UIWindowOptions* options = OpenOptions();
    Click(options, "ButtonPrivacy");
    engine::Object* policy = windows->object().Find("PrivacyPolicyWindow");
    ASSERT_NE(policy, nullptr) << "made under the options window's parent";
    Frames(2);
    EXPECT_TRUE(policy->activeInHierarchy());
}

// The controls window, over the options: a key or pad cell waits for the new key or button, which
// then presses the action at once and is written for the next start.
class ControlsInLevel : public OptionsInLevel {
protected:
    engine::Input& In() { return engine::Input::Of(*world); }
    UIWindowControls* OpenControls() {
        // Loaded for this world's input and from the test's folder before the window opens, so the
        // window shows these bindings and its changes are written to this folder.
        engine::ControlsFile::Of(*world).Load(In(), dir);
        UIWindowOptions* options = OpenOptions();
        if (!options) return nullptr;
        Click(options, "ButtonControls");
        engine::Object* o = windows->object().Find("WindowControls");
        EXPECT_NE(o, nullptr) << "made beside the options window";
        auto* controls = o ? o->GetComponent<UIWindowControls>() : nullptr;
        // Waits for the opening animation, but for no more than 120 frames, so one that never ends
        // cannot hang the test.
        for (int i = 0; controls && controls->Animating() && i < 120; ++i)
            Frames(1);
        Frames(1);
        return controls;
    }
    // The type decides how code is read: as a scancode for key events, as a button number for the
    // others. Pad events carry the id 7, which is why the tests attach virtual pad 7 before they
    // press a pad button. BeginFrame puts every event in an input frame of its own.
    void Event(Uint32 type, int code) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_KEYDOWN || type == SDL_KEYUP) {
            e.key.keysym.scancode = static_cast<SDL_Scancode>(code);
        } else {
            e.cbutton.which = 7;
            e.cbutton.button = static_cast<Uint8>(code);
        }
        In().BeginFrame();
        In().HandleEvent(e);
    }
    /// A key pressed and let go over two frames; true when its release was taken for "back".
    bool Press(SDL_Scancode k) {
        Event(SDL_KEYDOWN, k);
        Frames(1);
        Event(SDL_KEYUP, k);
        // Asked straight after the release and before the next frame, while the release still
        // belongs to the current input frame.
        const bool back = In().BackReleased();
        Frames(1);
        return back;
    }
    void PadPress(SDL_GameControllerButton b) {
        Event(SDL_CONTROLLERBUTTONDOWN, b);
        Frames(1);
        Event(SDL_CONTROLLERBUTTONUP, b);
        Frames(1);
    }
    // Runs no world frames between down and up, so only the mapping from key to control is tested
    // and the hero and the windows do not react. The key is let go again, so nothing stays held
    // for the next check.
    bool Holds(SDL_Scancode k, const char* control) {
        Event(SDL_KEYDOWN, k);
        const bool held = In().ControlHeld(control);
        Event(SDL_KEYUP, k);
        return held;
    }
    bool PadHolds(SDL_GameControllerButton b, const char* control) {
        Event(SDL_CONTROLLERBUTTONDOWN, b);
        const bool held = In().ControlHeld(control);
        Event(SDL_CONTROLLERBUTTONUP, b);
        return held;
    }
    std::string Hint(UIWindowControls* c) { return TextOf(Part(c, "Panel/Hint")); }
    // Builds the expected hint from the same localised strings the window uses, with insert in
    // place of the '*'. Pass insert only for a text that has a '*': without one, find gives npos
    // and replace throws std::out_of_range.
    static std::string Said(const char* key, const char* insert = nullptr) {
        std::string s = DataManager::Localizator()->GetString(key);
        if (insert) s.replace(s.find('*'), 1, insert);
        return s;
    }
    // Copied into a plain vector so that two inputs can be compared and a mismatch printed.
    std::vector<int> PadsOf(engine::Input& in, const char* control) {
        const auto p = in.PadsOf(in.ControlIndex(control));
        return {p.begin(), p.end()};
    }
    std::vector<SDL_Scancode> KeysOf(engine::Input& in, const char* control) {
        const auto k = in.KeysOf(in.ControlIndex(control));
        return {k.begin(), k.end()};
    }
};

TEST_F(ControlsInLevel, AKeyAndAPadButtonBoundInTheWindowPressTheActionAtOnceAndAfterARestart) {
    UIWindowControls* controls = OpenControls();
    ASSERT_NE(controls, nullptr);
    EXPECT_EQ(TextOf(Part(controls, "Panel/Rows/Jump/Keys/Label")), "Space, W, Up") << "the defaults shown";
    Click(controls, "Panel/Rows/Jump/Keys");
    EXPECT_EQ(TextOf(Part(controls, "Panel/Rows/Jump/Keys/Label")), "…");
    EXPECT_EQ(Hint(controls), Said("controls_press_key", "Jump"));
    Press(SDL_SCANCODE_K);
    EXPECT_FALSE(In().Capturing());
    EXPECT_EQ(TextOf(Part(controls, "Panel/Rows/Jump/Keys/Label")), "K");
    EXPECT_EQ(Hint(controls), Said("controls_saved"));
    EXPECT_TRUE(Holds(SDL_SCANCODE_K, "jump"));
    // Binding a key replaces the action's whole list, here Space, W and Up, and does not add to
    // it.
    EXPECT_FALSE(Holds(SDL_SCANCODE_SPACE, "jump")) << "the old keys gave way";

    In().AttachVirtualPad(7);
    Click(controls, "Panel/Rows/Attack/Pad");
    PadPress(SDL_CONTROLLER_BUTTON_Y);
    EXPECT_EQ(TextOf(Part(controls, "Panel/Rows/Attack/Pad/Label")), "Y");
    EXPECT_TRUE(PadHolds(SDL_CONTROLLER_BUTTON_Y, "attack"));
    EXPECT_FALSE(PadHolds(SDL_CONTROLLER_BUTTON_X, "attack"));
    // A pad button for running keeps the stick running the hero.
    Click(controls, "Panel/Rows/Right/Pad");
    PadPress(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
    EXPECT_EQ(TextOf(Part(controls, "Panel/Rows/Right/Pad/Label")), "Stick →, RB");

    // The next start reads the same bindings from the data folder.
    engine::Input next;
    // A fresh input and a fresh file object share nothing with the world's own, so what they hold
    // after the load can only be their defaults and what is on disk.
    engine::ControlsFile file;
    file.Load(next, dir);
    for (const char* c : {"left", "right", "jump", "attack", "pause"}) {
        EXPECT_EQ(KeysOf(next, c), KeysOf(In(), c)) << c;
        EXPECT_EQ(PadsOf(next, c), PadsOf(In(), c)) << c;
    }
    // The comparison above would also pass if both sides had the same defaults; this one shows
    // that the new key really came through the file.
    EXPECT_EQ(KeysOf(next, "jump"), std::vector<SDL_Scancode>{SDL_SCANCODE_K});

    Click(controls, "Panel/ButtonClose");
    Seconds(0.5f);
    EXPECT_FALSE(controls->object().activeSelf());
    EXPECT_TRUE(windows->OptionsWindow()->object().activeSelf()) << "back to the options";
}

TEST_F(ControlsInLevel, AKeyInUseIsRefusedNamingItsActionAndEscapeOrAPointerCancelsTheWait) {
    UIWindowControls* controls = OpenControls();
    ASSERT_NE(controls, nullptr);
    // Kept to show that neither the refused key nor the cancelled wait touches the binding.
    const std::vector<SDL_Scancode> jumpKeys = KeysOf(In(), "jump");
    Click(controls, "Panel/Rows/Jump/Keys");
    // X already throws an axe. The refusal names that action and leaves the cell waiting, so
    // another key can be tried without a second click.
    Press(SDL_SCANCODE_X);
    EXPECT_EQ(Hint(controls), Said("controls_key_taken", "Throw an axe"));
    EXPECT_TRUE(In().Capturing()) << "the wait goes on";
    EXPECT_EQ(KeysOf(In(), "jump"), jumpKeys);
    In().AttachVirtualPad(7);
    PadPress(SDL_CONTROLLER_BUTTON_Y);
    EXPECT_TRUE(In().Capturing()) << "a pad button does not answer a wait for a key";
    EXPECT_EQ(PadsOf(In(), "jump"), std::vector<int>{SDL_CONTROLLER_BUTTON_A});

    // Press returns false because the waiting cell uses up the Escape. If its release also counted
    // as "back", the same key press could close the window.
    EXPECT_FALSE(Press(SDL_SCANCODE_ESCAPE)) << "Escape cancels, and closes nothing";
    EXPECT_FALSE(In().Capturing());
    EXPECT_EQ(KeysOf(In(), "jump"), jumpKeys);
    EXPECT_EQ(Hint(controls), Said("controls_hint"));
    EXPECT_TRUE(controls->object().activeSelf());
    EXPECT_FALSE(std::filesystem::exists(dir / "controls.json")) << "nothing changed, nothing written";

    // This time a pad cell waits, so the cancelling by a finger is seen for pad buttons, as Escape
    // was for keys.
    Click(controls, "Panel/Rows/Pause/Pad");
    SDL_Event e{};
    e.type = SDL_FINGERDOWN;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = 1;
    e.tfinger.x = e.tfinger.y = 0.01f;
    In().BeginFrame();
    In().HandleEvent(e);
    Frames(1);
    EXPECT_FALSE(In().Capturing()) << "a finger going down anywhere cancels";
    EXPECT_EQ(TextOf(Part(controls, "Panel/Rows/Pause/Pad/Label")), "Start");
}

TEST_F(ControlsInLevel, DefaultsPutEveryControlBackAndTheFileSaysNothingElse) {
    UIWindowControls* controls = OpenControls();
    ASSERT_NE(controls, nullptr);
    const std::vector<SDL_Scancode> leftKeys = KeysOf(In(), "left");
    Click(controls, "Panel/Rows/Left/Keys");
    Press(SDL_SCANCODE_H);
    // Makes sure there is a changed binding to undo; otherwise the reset would be checked against
    // the defaults it started from.
    ASSERT_EQ(KeysOf(In(), "left"), std::vector<SDL_Scancode>{SDL_SCANCODE_H});
    Click(controls, "Panel/ButtonReset");
    EXPECT_EQ(KeysOf(In(), "left"), leftKeys);
    EXPECT_EQ(TextOf(Part(controls, "Panel/Rows/Left/Keys/Label")), "Left, A");
    EXPECT_EQ(Hint(controls), Said("controls_defaults"));
    // The empty object shows that the defaults are not spelled out in the file. A missing file
    // reads as an empty string and fails too, so the reset has to write the file and not delete
    // it.
    EXPECT_EQ(engine::ReadFile(dir / "controls.json").value_or(""), "{}\n");
}

// One choice each: what it changes at once, and that it is still there after a restart.
struct OptionCase {
    // Also the last part of the test's name, so it may hold only letters, digits and underscores
    // and must differ between cases.
    const char* name;
    std::function<void(UIWindowOptions&)> act;
    // Run twice, before and after the restart; when goes into the failure message to tell which of
    // the two failed.
    std::function<void(const char* when)> check;
};
// GoogleTest finds this by its name and prints the case through it; otherwise it would dump the
// struct's raw bytes.
void PrintTo(const OptionCase& c, std::ostream* os) {
    *os << c.name;
}

class OptionsKept : public OptionsInLevel, public ::testing::WithParamInterface<OptionCase> {
protected:
    /// What a new process finds: the settings file and the cloud's profile read again, a new
    /// localiser in the device language, the volume at its default.
    void Restart() {
        // The world goes first, so that its objects are torn down while the settings, cloud and
        // profile they may use still exist.
        world.reset();
        // A copy taken before the reset, to be handed to Initialize once the rest is back in
        // place.
        const Configuration keep = *config;
        DataManager::Reset();
        // The device language is English, so Russian after a restart can only come from what was
        // stored.
        DataManager::SetDeviceLanguage("en");
        DataManager::SetConfigurationProvider([this] { return config.get(); });
        settings = std::make_unique<engine::Settings>(dir / "settings.json");
        DataManager::SetSettings(settings.get());
        cloud = std::make_unique<platform::CloudServices>(dir / "cloud");
        cloud->Initialize(true, true, false);
        cloud->Pump();
        cloud->LoadFromCloud();
        cloud->Pump();
        DataManager::SetCloud(cloud.get());
        // Only a window that changed the profile saved it; otherwise a new one is made.
        DataManager::OnCloudLoadComplete(cloud->GetString(DataManager::kProfileVariable));
        // Comes after the settings and the cloud's profile have been handed over, so it starts
        // from the stored data.
        DataManager::Initialize(keep);
        // The static volumes would otherwise keep the values just chosen, and the check would pass
        // with nothing stored. Back at 1, they have to be brought in again by ApplyStoredSettings
        // below.
        engine::Audio::SetMasterVolume(1);
        SoundPlayer::SetMusicLevel(1);
        SoundPlayer::SetEffectsLevel(1);
        world = std::make_unique<engine::World>();
        UIWindowOptions::ApplyStoredSettings();
    }
};

TEST_P(OptionsKept, AppliedAtOnceAndKeptAcrossARestart) {
    const OptionCase& c = GetParam();
    UIWindowOptions* options = OpenOptions();
    ASSERT_NE(options, nullptr);
    c.act(*options);
    c.check("at once");
    Click(options, "ButtonClose");
    // The window dies with the old world here, so options must not be used after this line. The
    // check can still run, because it reads static state and takes no window.
    Restart();
    c.check("after a restart");
}

// A free function, because the lambdas in the cases below have no fixture to call Click on. The
// path must exist, as nothing here reports a missing one.
void ClickIn(UIWindowOptions& o, const char* path) {
    o.object().Find(path)->GetComponent<engine::Button>()->Click();
}

// To add an option, add a case whose value differs from the one a fresh start gives, or the check
// after the restart proves nothing. The last lambda names each test after its case, as in
// Choices/OptionsKept.AppliedAtOnceAndKeptAcrossARestart/Russian.
INSTANTIATE_TEST_SUITE_P(
    Choices, OptionsKept,
    ::testing::Values(
        OptionCase{"Russian", [](UIWindowOptions& o) { ClickIn(o, "Language/Toggles/Russian"); },
                   [](const char* when) { EXPECT_EQ(DataManager::Localizator()->Language(), "ru") << when; }},
        OptionCase{"SoundOff", [](UIWindowOptions& o) { ClickIn(o, "Sound/Toggles/Off"); },
                   [](const char* when) { EXPECT_TRUE(DataManager::PlayerData()->soundMute) << when; }},
        OptionCase{"LowQuality", [](UIWindowOptions& o) { ClickIn(o, "Quality/Toggles/Low"); },
                   [](const char* when) { EXPECT_EQ(DataManager::qualityLevel(), 0) << when; }},
        OptionCase{"Sensitivity", [](UIWindowOptions& o) { o.sliderSensitivity->SetValue(0.25f); },
                   [](const char* when) {
                       EXPECT_FLOAT_EQ(DataManager::PlayerData()->sensitivity01, 0.25f) << when;
                   }},
        OptionCase{"MusicVolume", [](UIWindowOptions& o) { o.sliderMusic->SetValue(0.3f); },
                   [](const char* when) {
                       EXPECT_NEAR(SoundPlayer::MusicLevel(), 0.3f, 1e-5) << when;
                       // The two volumes are stored apart: moving one slider must leave the other
                       // level at 1.
                       EXPECT_FLOAT_EQ(SoundPlayer::EffectsLevel(), 1) << when;
                   }},
        OptionCase{"EffectsVolume", [](UIWindowOptions& o) { o.sliderEffects->SetValue(0.6f); },
                   [](const char* when) {
                       EXPECT_NEAR(SoundPlayer::EffectsLevel(), 0.6f, 1e-5) << when;
                       EXPECT_FLOAT_EQ(SoundPlayer::MusicLevel(), 1) << when;
                   }},
        OptionCase{"GhostOff", [](UIWindowOptions& o) { ClickIn(o, "Ghost/Toggles/Off"); },
                   [](const char* when) { EXPECT_FALSE(BestRunGhost::Enabled()) << when; }}),
    [](const ::testing::TestParamInfo<OptionCase>& info) { return std::string(info.param.name); });

TEST_F(OptionsInLevel, TheWindowShowsTheCurrentChoicesWhenItOpens) {
    // All the values are set behind the window's back before it opens, so it has to read them on
    // opening and cannot rely on its own clicks.
    Profile().soundMute = true;
    Profile().sensitivity01 = 0.4f;
    DataManager::SetQualityLevel(2);
    SoundPlayer::SetMusicLevel(0.7f);
    SoundPlayer::SetEffectsLevel(0.2f);
    DataManager::Localizator()->LoadText("ru", "en,ru", true);
    UIWindowOptions* options = OpenOptions();
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->toggleLanguage->selectedId, 1);
    // The sound toggle counts Off as 0, so a muted profile selects 0. The language toggle has
    // English at 0 and Russian at 1, and the quality toggle uses the level itself as its index.
    EXPECT_EQ(options->toggleMusic->selectedId, 0);
    EXPECT_EQ(options->toggleQuality->selectedId, 2);
    EXPECT_FLOAT_EQ(options->sliderSensitivity->Value(), 0.4f);
    EXPECT_NEAR(options->sliderMusic->Value(), 0.7f, 1e-5);
    EXPECT_NEAR(options->sliderEffects->Value(), 0.2f, 1e-5);
    // Clicking the choice already made changes nothing.
    Click(options, "Sound/Toggles/Off");
    // A button that merely flipped the mute would have switched the sound back on here.
    EXPECT_TRUE(Profile().soundMute);
    Click(options, "Sound/Toggles/On");
    EXPECT_FALSE(Profile().soundMute);
}

TEST_F(OptionsInLevel, ASingleVolumeKeptByAnEarlierVersionBecomesBothVolumes) {
    engine::Settings* stored = DataManager::DeviceSettings();
    ASSERT_NE(stored, nullptr);
    // Only the old single key is written, so both levels have to be taken from it. The value moves
    // to the new keys and the old one is removed, so the next start finds the two volumes already
    // apart.
    stored->SetFloat(UIWindowOptions::kVolumeKey, 0.4f);
    UIWindowOptions::ApplyStoredSettings();
    EXPECT_NEAR(SoundPlayer::MusicLevel(), 0.4f, 1e-5);
    EXPECT_NEAR(SoundPlayer::EffectsLevel(), 0.4f, 1e-5);
    EXPECT_FALSE(stored->HasKey(UIWindowOptions::kVolumeKey));
    EXPECT_NEAR(stored->GetFloat(UIWindowOptions::kMusicVolumeKey), 0.4f, 1e-5);
    // A choice made since is not overwritten by the old key.
    stored->SetFloat(UIWindowOptions::kVolumeKey, 0.9f);
    // Now the old key says 0.9 while both new keys exist: effects at 0.1 from this line, music at
    // 0.4 from the first round. Each keeps its own value, so the old key fills in only what has
    // not been stored yet.
    stored->SetFloat(UIWindowOptions::kEffectsVolumeKey, 0.1f);
    UIWindowOptions::ApplyStoredSettings();
    EXPECT_NEAR(SoundPlayer::EffectsLevel(), 0.1f, 1e-5);
    EXPECT_NEAR(SoundPlayer::MusicLevel(), 0.4f, 1e-5);
}

} // namespace
} // namespace game
