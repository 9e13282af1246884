// The map and the cinematic start the sound player with the profile's mute and play their music;
// a map keeps the music already playing when it is the same (maps that share it), and takes the
// channel back from a level's music that was fading out.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Object.hpp"
#include "game/core/Configuration.hpp"
#include "game/core/SceneTransit.hpp"
#include "game/map/MapManager.hpp"
#include "game/sound/SoundPlayer.hpp"
#include "tests/game/startup/StartupFixture.hpp"

namespace game {
namespace {

class SceneMusic : public testing::StartupFixture {
protected:
    void SetUp() override {
        StartupFixture::SetUp();
        Wire();
        DataManager::Initialize(Configuration::LoadAsset());
        relayTarget = SceneTransit::SceneName();
    }
    void TearDown() override {
        SceneTransit::SetSceneName(relayTarget);
        StartupFixture::TearDown();
    }
    engine::AudioSource& Channel() { return *SoundPlayer::instance->musicSource; }
    std::string relayTarget;
};

struct MuteCase {
    const char* name;
    const char* tmpl;
    const char* music;
    bool muted;
};
void PrintTo(const MuteCase& c, std::ostream* os) {
    *os << c.name;
}

class SceneMusicMute : public SceneMusic, public ::testing::WithParamInterface<MuteCase> {};

TEST_P(SceneMusicMute, TheProfilesMuteHoldsAndOtherwiseTheMusicPlays) {
    const MuteCase& c = GetParam();
    DataManager::PlayerData()->soundMute = c.muted;
    ASSERT_NE(world->Instantiate(engine::TemplateRef{c.tmpl}), nullptr);
    Frames(2);
    ASSERT_NE(SoundPlayer::instance, nullptr);
    EXPECT_EQ(SoundPlayer::Mute(), c.muted);
    EXPECT_EQ(SoundPlayer::IsPlaying(), !c.muted);
    if (!c.muted) {
        EXPECT_EQ(Channel().clip.path, c.music);
        EXPECT_TRUE(Channel().loop);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, SceneMusicMute,
    ::testing::Values(
        MuteCase{"CinematicMuted", "templates/map/cinematics/cinematic1.json", "sounds/music/cinematic.ogg", true},
        MuteCase{"Cinematic", "templates/map/cinematics/cinematic1.json", "sounds/music/cinematic.ogg", false},
        MuteCase{"MapMuted", "templates/map/map.json", "sounds/music/map1.ogg", true},
        MuteCase{"Map", "templates/map/map.json", "sounds/music/map1.ogg", false}),
    [](const ::testing::TestParamInfo<MuteCase>& info) { return std::string(info.param.name); });

TEST_F(SceneMusic, AMapKeepsItsMusicGoingAndTakesTheChannelBackFromAFadingLevel) {
    engine::Object* map = world->Instantiate(engine::TemplateRef{"templates/map/map.json"});
    ASSERT_NE(map, nullptr);
    Frames(30);
    ASSERT_TRUE(SoundPlayer::IsPlaying());
    const float at = Channel().PlaybackTime();
    MapManager* manager = map->GetComponent<MapManager>();
    // Another map of the same music: no break.
    SoundPlayer::PlayMusic(manager->music, false);
    EXPECT_FLOAT_EQ(Channel().PlaybackTime(), at);

    // A level's music fading out as the map opens.
    Music level;
    level.audioClip = engine::AssetRef<engine::AudioClip>("sounds/music/level1.ogg");
    SoundPlayer::PlayMusic(level, true);
    SoundPlayer::FadeMusic(level.volume, 0, 1);
    Frames(10);
    SoundPlayer::PlayMusic(manager->music, false);
    Frames(70);
    EXPECT_EQ(Channel().clip.path, "sounds/music/map1.ogg");
    EXPECT_FLOAT_EQ(SoundPlayer::VolumeMusic(), manager->music.volume) << "the old fade no longer pulls it down";
}

} // namespace
} // namespace game
