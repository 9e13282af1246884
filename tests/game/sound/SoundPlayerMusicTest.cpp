// The sound player's music channel: a music already playing goes on unless a restart is asked, mute
// keeps everything quiet, pausing holds only what would sound on, fades run on real time and clamp.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Time.hpp"
#include "game/sound/SoundPlayer.hpp"
#include "tests/SilentWav.hpp"
#include "tests/game/startup/StartupFixture.hpp"

namespace game {
namespace {

class MusicChannel : public testing::StartupFixture {
protected:
    void SetUp() override {
        StartupFixture::SetUp();
        engine::test::WriteSilentWav(dir / "a.wav", 4);
        engine::test::WriteSilentWav(dir / "b.wav", 4);
        engine::test::WriteSilentWav(dir / "loop.wav", 1);
        a.audioClip = engine::AssetRef<engine::AudioClip>((dir / "a.wav").string());
        b.audioClip = engine::AssetRef<engine::AudioClip>((dir / "b.wav").string());
        slide.clip = engine::AssetRef<engine::AudioClip>((dir / "loop.wav").string());
        SoundPlayer::Initialize(false);
        ASSERT_NE(SoundPlayer::instance, nullptr);
    }
    void TearDown() override {
        engine::Time::SetScale(1);
        StartupFixture::TearDown();
    }
    engine::AudioSource& MusicSource() { return *SoundPlayer::instance->musicSource; }
    engine::AudioSource& Effects() { return *SoundPlayer::instance->soundSource; }

    Music a, b;
    Sound slide;
};

TEST_F(MusicChannel, TheSameMusicGoesOnUnlessARestartIsAsked) {
    SoundPlayer::PlayMusic(a, false);
    ASSERT_TRUE(SoundPlayer::IsPlaying());
    EXPECT_TRUE(MusicSource().loop) << "music loops as its record says";
    EXPECT_FLOAT_EQ(MusicSource().volume, a.volume);
    Frames(60);
    const float before = MusicSource().PlaybackTime();
    ASSERT_GT(before, 0.5f);
    SoundPlayer::PlayMusic(a, false);
    EXPECT_FLOAT_EQ(MusicSource().PlaybackTime(), before) << "the music playing already continues";
    SoundPlayer::PlayMusic(b, false);
    EXPECT_EQ(MusicSource().clip, b.audioClip);
    EXPECT_LT(MusicSource().PlaybackTime(), 0.1f) << "another music starts from its beginning";
    Frames(30);
    SoundPlayer::PlayMusic(b, true);
    EXPECT_LT(MusicSource().PlaybackTime(), 0.1f) << "a forced restart starts over";
    SoundPlayer::PlayMusic(Music{}, false);
    EXPECT_FALSE(SoundPlayer::IsPlaying()) << "no music: the channel falls silent";
}

TEST_F(MusicChannel, MutedNothingStartsAndMutingStopsWhatPlays) {
    SoundPlayer::PlayMusic(a, false);
    SoundPlayer::PlaySoundLoop(slide);
    ASSERT_TRUE(Effects().IsPlaying());
    SoundPlayer::SetMute(true);
    EXPECT_FALSE(SoundPlayer::IsPlaying());
    EXPECT_FALSE(Effects().IsPlaying()) << "the wall-slide loop stops at once";
    SoundPlayer::PlayMusic(a, true);
    EXPECT_FALSE(SoundPlayer::IsPlaying());
    SoundPlayer::PlaySound(slide);
    EXPECT_EQ(Effects().OneShotCount(), 0);
    SoundPlayer::ResumeAll();
    EXPECT_FALSE(SoundPlayer::IsPlaying());
    SoundPlayer::SetMute(false);
    EXPECT_FALSE(SoundPlayer::IsPlaying()) << "unmuting starts nothing by itself";
}

TEST_F(MusicChannel, PausingHoldsTheMusicAndOnlyALoopingEffect) {
    SoundPlayer::PlayMusic(a, false);
    SoundPlayer::PlaySound(slide);
    SoundPlayer::PauseAll();
    EXPECT_TRUE(MusicSource().IsPaused());
    EXPECT_FALSE(Effects().IsPaused()) << "without a loop the effects channel is left alone";
    SoundPlayer::ResumeAll();
    EXPECT_TRUE(SoundPlayer::IsPlaying());
    EXPECT_FALSE(Effects().IsPlaying()) << "no loop clip: nothing to resume on the effects channel";

    SoundPlayer::PlaySoundLoop(slide);
    SoundPlayer::PauseAll();
    EXPECT_TRUE(Effects().IsPaused());
    SoundPlayer::ResumeAll();
    EXPECT_TRUE(Effects().IsPlaying());
    EXPECT_TRUE(SoundPlayer::IsPlaying());
}

TEST_F(MusicChannel, FadesRunOnRealTimeAndClampTheirEnds) {
    SoundPlayer::PlayMusic(a, false);
    engine::Time::SetScale(0);
    SoundPlayer::FadeMusic(1, 0, 0.5f);
    Frames(15);
    EXPECT_NEAR(SoundPlayer::VolumeMusic(), 0.5f, 0.05f) << "half way after a quarter second of real time";
    Frames(16);
    EXPECT_FLOAT_EQ(SoundPlayer::VolumeMusic(), 0) << "a paused game still fades";
    engine::Time::SetScale(1);

    SoundPlayer::FadeMusic(1.5f, -1, 0.5f);
    EXPECT_FLOAT_EQ(SoundPlayer::VolumeMusic(), 1) << "the start clamps to 1";
    Frames(40);
    EXPECT_FLOAT_EQ(SoundPlayer::VolumeMusic(), 0) << "the end clamps to 0";

    SoundPlayer::SetMute(true);
    SoundPlayer::FadeMusic(0, 1, 0.1f);
    Frames(10);
    EXPECT_FLOAT_EQ(SoundPlayer::VolumeMusic(), 0) << "muted: no fade";
}

TEST_F(MusicChannel, ADelayedStartWaitsScaledTimeAndStopAllCancelsIt) {
    SoundPlayer::PlayMusic(a, 0.5f, true);
    Frames(20);
    EXPECT_FALSE(SoundPlayer::IsPlaying());
    Frames(15);
    EXPECT_TRUE(SoundPlayer::IsPlaying());

    SoundPlayer::StopAll();
    SoundPlayer::PlayMusic(b, 0.25f, true);
    SoundPlayer::StopAll();
    Frames(30);
    EXPECT_FALSE(SoundPlayer::IsPlaying()) << "the delayed start was cancelled";
}

} // namespace
} // namespace game
