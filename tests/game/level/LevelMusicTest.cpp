// A level's music as a player meets it: it fades in as the level opens and loops, holds with the
// pause and goes on from there, gives way to the failure jingle on a death, comes back after the
// reborn, and fades out as the level is left. Muted, none of it sounds.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.hpp"
#include "game/sound/SoundPlayer.hpp"
#include "tests/game/level/LevelScene.hpp"

namespace game {
namespace {

using LevelMusic = testing::LevelScene;

engine::AudioSource& Channel() {
    return *SoundPlayer::instance->musicSource;
}

TEST_F(LevelMusic, FadesInHoldsWithThePauseYieldsToTheJingleAndFadesOut) {
    Load("1-1");
    Frames(2);
    ASSERT_NE(SoundPlayer::instance, nullptr);
    ASSERT_TRUE(SoundPlayer::IsPlaying());
    EXPECT_EQ(Channel().clip.path, "sounds/music/level1.ogg");
    EXPECT_TRUE(Channel().loop);
    EXPECT_LT(SoundPlayer::VolumeMusic(), 0.2f) << "it rises from silence";
    Seconds(1);
    EXPECT_FLOAT_EQ(SoundPlayer::VolumeMusic(), gm->music.volume);

    gm->Paused(true);
    EXPECT_TRUE(Channel().IsPaused());
    const float at = Channel().PlaybackTime();
    Seconds(1);
    EXPECT_FLOAT_EQ(Channel().PlaybackTime(), at) << "held through the pause";
    gm->Paused(false);
    EXPECT_TRUE(SoundPlayer::IsPlaying());

    hero->Die();
    Frames(2);
    EXPECT_EQ(Channel().clip.path, "sounds/music/defeat.ogg") << "the death's jingle replaces the music";
    EXPECT_FALSE(Channel().loop);
    for (int i = 0; i < 300 && gm->state() == GameMaster::State::Playing; ++i) Frame();
    ASSERT_EQ(gm->state(), GameMaster::State::Failed);
    gm->RebornAtTheNearestPoint();
    Frames(2);
    EXPECT_EQ(Channel().clip.path, "sounds/music/level1.ogg") << "the music comes back after the reborn";
    EXPECT_LT(Channel().PlaybackTime(), 0.1f);
    Seconds(1);
    EXPECT_FLOAT_EQ(SoundPlayer::VolumeMusic(), gm->music.volume);

    gm->ReturnToMap(false);
    Seconds(gm->fadeDuration * 0.6f);
    EXPECT_LT(SoundPlayer::VolumeMusic(), gm->music.volume * 0.5f) << "leaving fades the music out";
}

TEST_F(LevelMusic, MutedNothingSoundsAndSoundBackOnStartsTheMusicHeldByThePause) {
    Load("1-1");
    Frames(2);
    SoundPlayer::SetMute(true);
    EXPECT_FALSE(SoundPlayer::IsPlaying()) << "muting stops the music at once";
    hero->Die();
    for (int i = 0; i < 300 && gm->state() == GameMaster::State::Playing; ++i) Frame();
    EXPECT_FALSE(SoundPlayer::IsPlaying()) << "no jingle";
    gm->RebornAtTheNearestPoint();
    Seconds(1);
    EXPECT_FALSE(SoundPlayer::IsPlaying()) << "no music after the reborn";

    gm->Paused(true);
    SoundPlayer::SetMute(false);
    gm->MusicAfterUnmute();
    EXPECT_TRUE(Channel().IsPaused()) << "back on in the pause: the music waits for the game";
    gm->Paused(false);
    EXPECT_TRUE(SoundPlayer::IsPlaying());
    EXPECT_EQ(Channel().clip.path, "sounds/music/level1.ogg");
}

} // namespace
} // namespace game
