// Every button of the options and statistics windows, and the pause window's way to the options,
// plays the button sound.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Object.hpp"
#include "engine/ui/Button.hpp"
#include "game/sound/SoundPlayer.hpp"
#include "game/sound/Sounds.hpp"
#include "game/ui/IngameUI.hpp"
#include "game/ui/UIManager.hpp"
#include "game/ui/UIWindow.hpp"
#include "game/ui/WindowsUI.hpp"
#include "tests/SilentWav.hpp"
#include "tests/game/ui/UiFixture.hpp"

namespace game {
namespace {

/// A second of silence as a 16-bit mono WAV file.
class ButtonSounds : public testing::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        engine::test::WriteSilentWav(dir / "click.wav", 1);
        ASSERT_NE(Sounds::Ensure(), nullptr);
        Sounds::instance->buttonClick = {
            Sound{engine::AssetRef<engine::AudioClip>((dir / "click.wav").string())}};
        // Windows opening and closing have sounds of their own: only the buttons' count here.
        Sounds::instance->windowOpen = {};
        Sounds::instance->windowClose = {};
        SoundPlayer::Initialize(false);
        ASSERT_NE(SoundPlayer::instance, nullptr);
        LevelControl::Current().paused = [](bool p) { engine::Time::SetScale(p ? 0.f : 1.f); };
    }
    /// Clicks the button at `path` under `root`; true when a button sound started.
    bool Sounded(engine::Object* root, const std::string& path) {
        engine::AudioSource* effects = SoundPlayer::instance->soundSource;
        effects->Stop();
        engine::Object* o = root->Find(path);
        EXPECT_NE(o, nullptr) << path;
        if (!o) return false;
        auto* b = o->GetComponent<engine::Button>();
        b->SetInteractable(true);
        b->Click();
        return effects->OneShotCount() > 0;
    }
};

TEST_F(ButtonSounds, InTheLevelsWindows) {
    engine::Object* o = world->Instantiate(engine::TemplateRef{"templates/ui/hud/hud.json"});
    auto* hud = o->GetComponent<IngameUI>();
    WindowsUI* windows = hud->Windows();
    Frames(2);
    hud->OnLevelStart();
    hud->OnButtonPause();
    Seconds(1);
    EXPECT_TRUE(Sounded(&windows->object(), "WindowPause/ButtonOptions"));
    engine::Object* options = &windows->OptionsWindow()->object();
    for (const char* path :
         {"Language/Toggles/Russian", "Language/Toggles/English", "Language/Toggles/English",
          "Sound/Toggles/On", "Quality/Toggles/Low", "Quality/Toggles/High", "ButtonPrivacy", "ButtonClose"})
        EXPECT_TRUE(Sounded(options, path)) << path;
}

TEST_F(ButtonSounds, InTheMapsWindows) {
    engine::Object* root = world->Instantiate(engine::TemplateRef{"templates/ui/windows/map_windows.json"});
    Frames(1);
    EXPECT_TRUE(Sounded(root, "ButtonStatistic"));
    Seconds(1);
    EXPECT_TRUE(Sounded(root, "WindowStatistic/ButtonClose"));
    Seconds(1);
    EXPECT_TRUE(Sounded(root, "ButtonOptions"));
    Seconds(1);
    UIWindow* options = UIManager::Instance->ActiveWindow();
    ASSERT_NE(options, nullptr);
    for (const char* path : {"Language/Toggles/Russian", "Sound/Toggles/On", "ButtonClose"})
        EXPECT_TRUE(Sounded(&options->object(), path)) << path;
}

} // namespace
} // namespace game
