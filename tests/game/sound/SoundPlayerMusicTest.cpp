// The sound player's music channel: a music already playing goes on unless a restart is asked, mute
// keeps everything quiet, pausing holds only what would sound on, fades run on real time and clamp,
// delayed starts die with the scene that asked for them, and the player's own levels scale each channel.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <SDL_mixer.h>

#include "engine/audio/Audio.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Time.hpp"
#include "game/sound/SoundPlayer.hpp"
#include "tests/SilentWav.hpp"
#include "tests/game/startup/StartupFixture.hpp"

namespace game {
namespace {

// Drives the sound player through its static calls and reads the results from the two audio
// sources behind it, one for music and one for effects. Each test starts a clip, lets frames pass
// and then compares playing state, playback position and volume. The waits count 60 frames to a
// second, so frame counts are chosen to fall just short of, or just past, a delay or the end of a
// fade. The clips are silent files written for each test, so playback is judged by state and
// clock, not by samples. A derived fixture at the end repeats the setup on SDL's dummy driver,
// where real mixer channels can be checked too.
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
        // Both accessors below dereference the player's instance, so it has to exist before a test
        // body runs; a fatal assertion failing in SetUp keeps the body from running at all.
        SoundPlayer::Initialize(false);
        ASSERT_NE(SoundPlayer::instance, nullptr);
    }
    void TearDown() override {
        // One test stops game time. Putting the scale back here also covers a body that was left
        // early, so later tests do not run with frozen time.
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
    // The position must be well away from zero first, or a restart could not be told from carrying
    // on. No frame passes between this reading and the next, so the two must be equal.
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
    // Even a forced restart must not get past mute.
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
    // The same clip goes out as a one-shot here and as a loop further down, so the loop is the
    // only difference between the two pauses.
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
    // With game time stopped, only real time can move the fade.
    engine::Time::SetScale(0);
    SoundPlayer::FadeMusic(1, 0, 0.5f);
    // 15 of the 30 frames that 0.5 s takes: 1 + (0 - 1) * 0.5 = 0.5.
    Frames(15);
    EXPECT_NEAR(SoundPlayer::VolumeMusic(), 0.5f, 0.05f) << "half way after a quarter second of real time";
    // 31 frames in all, one more than the fade needs, so the volume has landed on its end value
    // exactly.
    Frames(16);
    EXPECT_FLOAT_EQ(SoundPlayer::VolumeMusic(), 0) << "a paused game still fades";
    engine::Time::SetScale(1);

    SoundPlayer::FadeMusic(1.5f, -1, 0.5f);
    // Read before any frame passes: the call itself sets the starting volume.
    EXPECT_FLOAT_EQ(SoundPlayer::VolumeMusic(), 1) << "the start clamps to 1";
    Frames(40);
    EXPECT_FLOAT_EQ(SoundPlayer::VolumeMusic(), 0) << "the end clamps to 0";

    SoundPlayer::SetMute(true);
    // The volume is still 0 from the fade before. The 10 frames outlast the 6 this fade would
    // need, so had it run, the volume would now be 1.
    SoundPlayer::FadeMusic(0, 1, 0.1f);
    Frames(10);
    EXPECT_FLOAT_EQ(SoundPlayer::VolumeMusic(), 0) << "muted: no fade";
}

TEST_F(MusicChannel, ADelayedStartWaitsScaledTimeAndStopAllCancelsIt) {
    SoundPlayer::PlayMusic(a, 0.5f, true);
    // 20 frames are about 0.33 s, short of the 0.5 s delay; the 15 after them bring it to about
    // 0.58 s.
    Frames(20);
    EXPECT_FALSE(SoundPlayer::IsPlaying());
    Frames(15);
    EXPECT_TRUE(SoundPlayer::IsPlaying());

    // Silences the music that did start, so the last check can only be about the second, still
    // waiting one.
    SoundPlayer::StopAll();
    SoundPlayer::PlayMusic(b, 0.25f, true);
    SoundPlayer::StopAll();
    Frames(30);
    EXPECT_FALSE(SoundPlayer::IsPlaying()) << "the delayed start was cancelled";
}

TEST_F(MusicChannel, ADelayedStartDiesWithTheSceneThatAskedForIt) {
    // A level left before its music started: the music must not start on the map.
    SoundPlayer::PlayMusic(a, 0.5f, true);
    world->LoadScene("1.GreenForest");
    // 40 frames outlast the 30 of the delay, so a start that had survived the scene change would
    // show.
    Frames(40);
    ASSERT_EQ(world->ActiveSceneName(), "1.GreenForest");
    EXPECT_FALSE(SoundPlayer::IsPlaying());
    ASSERT_NE(SoundPlayer::instance, nullptr) << "the player itself lives on";

    SoundPlayer::PlayMusic(b, 0.25f, true, 0.5f);
    // The delay of 0.25 s ends after 15 frames, so at 16 the half-second rise has barely begun.
    // The 31 frames further down carry it past its end.
    Frames(16);
    ASSERT_TRUE(SoundPlayer::IsPlaying()) << "in the same scene it starts";
    EXPECT_EQ(MusicSource().clip, b.audioClip);
    EXPECT_LT(SoundPlayer::VolumeMusic(), 0.1f) << "and rises from silence";
    Frames(31);
    EXPECT_FLOAT_EQ(SoundPlayer::VolumeMusic(), b.volume) << "to its own volume";
}

TEST_F(MusicChannel, ANewFadeOrMusicReplacesARunningFade) {
    SoundPlayer::PlayMusic(a, false);
    SoundPlayer::FadeMusic(1, 0, 1);
    Frames(15);
    SoundPlayer::FadeMusic(0.2f, 0.8f, 0.25f);
    // Long enough for the first fade to have reached 0 as well (15 + 60 frames against its 60), so
    // a fade still running underneath would show in the volume.
    Frames(60);
    EXPECT_FLOAT_EQ(SoundPlayer::VolumeMusic(), 0.8f) << "the older fade does not pull it down again";

    SoundPlayer::FadeMusic(0.8f, 0, 1);
    Frames(10);
    SoundPlayer::PlayMusic(b, false);
    Frames(60);
    EXPECT_FLOAT_EQ(SoundPlayer::VolumeMusic(), b.volume) << "new music plays at its own volume";

    SoundPlayer::FadeMusic(b.volume, 0, 1);
    Frames(10);
    Sound jingle{a.audioClip, 0.9f};
    SoundPlayer::PlayMusic(jingle);
    Frames(60);
    EXPECT_FLOAT_EQ(SoundPlayer::VolumeMusic(), 0.9f) << "a jingle too";
}

TEST_F(MusicChannel, TheMusicPlayingGoesOnAtItsVolumeWhenAskedForWhileFadingOut) {
    SoundPlayer::PlayMusic(a, false);
    Frames(20);
    const float at = MusicSource().PlaybackTime();
    SoundPlayer::FadeMusic(a.volume, 0, 0.5f);
    Frames(15);
    // Asked for half way through the fade. The 60 frames that follow outlast the 15 it had left,
    // so the volume only holds if the fade was dropped.
    SoundPlayer::PlayMusic(a, false);
    Frames(60);
    EXPECT_TRUE(SoundPlayer::IsPlaying());
    EXPECT_GT(MusicSource().PlaybackTime(), at) << "no restart";
    EXPECT_FLOAT_EQ(SoundPlayer::VolumeMusic(), a.volume) << "back at the volume it asks for";
}

TEST_F(MusicChannel, ResumingBringsBackOnlyWhatThePauseHeld) {
    // A jingle that has ended stays ended through a pause.
    engine::test::WriteSilentWav(dir / "jingle.wav", 0.25f);
    Sound jingle{engine::AssetRef<engine::AudioClip>((dir / "jingle.wav").string()), 1};
    SoundPlayer::PlayMusic(jingle);
    // The jingle lasts 15 frames, so it has ended by itself well before the pause.
    Frames(30);
    ASSERT_FALSE(SoundPlayer::IsPlaying());
    SoundPlayer::PauseAll();
    SoundPlayer::ResumeAll();
    EXPECT_FALSE(SoundPlayer::IsPlaying()) << "the finished jingle is not played again";

    // Music stopped on purpose before the pause stays stopped.
    SoundPlayer::PlayMusic(a, false);
    SoundPlayer::StopMusic();
    SoundPlayer::PauseAll();
    SoundPlayer::ResumeAll();
    EXPECT_FALSE(SoundPlayer::IsPlaying());

    // StopAll forgets the loop: a later pause and resume do not bring the wall slide back.
    SoundPlayer::PlaySoundLoop(slide);
    SoundPlayer::StopAll();
    // The loop's clip is taken off the effects source, which leaves a later resume nothing to
    // start.
    EXPECT_TRUE(Effects().clip.empty());
    SoundPlayer::PauseAll();
    SoundPlayer::ResumeAll();
    EXPECT_FALSE(Effects().IsPlaying());

    // What was sounding comes back from where it was held.
    SoundPlayer::PlayMusic(a, false);
    SoundPlayer::PlaySoundLoop(slide);
    Frames(12);
    SoundPlayer::PauseAll();
    // Taken after the pause, so the 30 frames that follow must not move the clock, and resuming
    // must not set it back to zero.
    const float at = MusicSource().PlaybackTime();
    Frames(30);
    SoundPlayer::ResumeAll();
    EXPECT_TRUE(SoundPlayer::IsPlaying());
    EXPECT_TRUE(Effects().IsPlaying());
    EXPECT_FLOAT_EQ(MusicSource().PlaybackTime(), at);
}

TEST_F(MusicChannel, TheMusicAndEffectsLevelsScaleTheirChannelOnly) {
    // The destructor puts both levels back to 1 however the test is left, a failed fatal assertion
    // included.
    struct Restore {
        ~Restore() {
            SoundPlayer::SetMusicLevel(1);
            SoundPlayer::SetEffectsLevel(1);
        }
    } restore;
    SoundPlayer::PlayMusic(a, false);
    SoundPlayer::SetMusicLevel(0.5f);
    EXPECT_FLOAT_EQ(MusicSource().volume, a.volume * 0.5f);
    EXPECT_FLOAT_EQ(SoundPlayer::VolumeMusic(), a.volume) << "the music's own volume is kept apart";
    EXPECT_FLOAT_EQ(Effects().volume, 1);
    SoundPlayer::FadeMusic(1, 0.5f, 0.1f);
    Frames(10);
    // The fade ends at 0.5 and the level is 0.5, so the source plays at 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(MusicSource().volume, 0.25f) << "fades run under the level";

    SoundPlayer::SetEffectsLevel(0.4f);
    slide.volume = 0.5f;
    SoundPlayer::PlaySoundLoop(slide);
    // The clip's own 0.5 times the level of 0.4. Once the loop stops, its share drops out and the
    // source is back at the level alone, 0.4.
    EXPECT_FLOAT_EQ(Effects().volume, 0.2f);
    SoundPlayer::StopLoopSound();
    EXPECT_FLOAT_EQ(Effects().volume, 0.4f);
    SoundPlayer::SetMusicLevel(7);
    EXPECT_FLOAT_EQ(SoundPlayer::MusicLevel(), 1) << "levels clamp to 0..1";
}

TEST_F(MusicChannel, OnlyTheMusicPlayingStaysLoaded) {
    SoundPlayer::PlayMusic(a, false);
    // A weak pointer watches the clip without keeping it loaded. When it expires, no owner is
    // left, so the reference in this fixture's own record does not hold the clip either.
    std::weak_ptr<engine::AudioClip> first = MusicSource().clip.Shared();
    ASSERT_FALSE(first.expired());
    Sound jingle{b.audioClip, 1};
    SoundPlayer::PlayMusic(jingle);
    Frames(2);
    EXPECT_FALSE(first.expired()) << "a jingle's interruption keeps the music it interrupts";
    SoundPlayer::PlayMusic(a, true);
    SoundPlayer::PlayMusic(b, true);
    Frames(2);
    EXPECT_TRUE(first.expired()) << "music replaced by other music is let go";
    SoundPlayer::PlayMusic(a, true);
    EXPECT_GT(MusicSource().clip->Length(), 3.9f) << "and loads again when asked for";
}

// The same player on SDL's dummy driver: clips decode and take mixer channels, one-shots mix over
// the music, and pausing holds the channels.
class MixedMusicChannel : public MusicChannel {
protected:
    void SetUp() override {
        // The device is closed before the dummy driver is allowed, so the next opening is made
        // under the new setting.
        engine::Audio::Shutdown();
        engine::Audio::AllowDummyDriver(true);
        // Clips loaded earlier without a device hold no sound.
        engine::AssetCache<engine::AudioClip>::Clear();
        MusicChannel::SetUp();
    }
    void TearDown() override {
        // The reverse of the setup: the player's world goes first, then the cached clips while the
        // mixer is still open, and the device last. Clearing the cache also keeps clips decoded
        // here from reaching later tests.
        MusicChannel::TearDown();
        engine::AssetCache<engine::AudioClip>::Clear();
        engine::Audio::Shutdown();
        engine::Audio::AllowDummyDriver(false);
    }
};

TEST_F(MixedMusicChannel, OneShotsMixOverTheMusicAndPausingHoldsTheMixerChannels) {
    if (!engine::Audio::EnsureOpen()) GTEST_SKIP() << "no mixer even on the dummy driver";
    Music forest;
    forest.audioClip = engine::AssetRef<engine::AudioClip>("sounds/music/map1.ogg");
    Sound coin{engine::AssetRef<engine::AudioClip>("sounds/effects/coin1.ogg"), 1};
    ASSERT_NE(forest.audioClip->Chunk(), nullptr) << "the committed clip decodes";
    SoundPlayer::PlayMusic(forest, false);
    SoundPlayer::PlaySound(coin);
    SoundPlayer::PlaySound(coin);
    EXPECT_TRUE(MusicSource().Audible());
    EXPECT_EQ(Effects().OneShotCount(), 2) << "one-shots mix over each other";
    EXPECT_TRUE(SoundPlayer::IsPlaying()) << "and over the music";

    // The loop is what makes the pause hold the effects source; with one-shots alone it would be
    // left running.
    SoundPlayer::PlaySoundLoop(slide);
    SoundPlayer::PauseAll();
    EXPECT_TRUE(MusicSource().IsPaused());
    EXPECT_TRUE(Effects().IsPaused());
    // Given -1, SDL_mixer returns how many channels are paused, so 0 after the resume means none
    // was left held.
    EXPECT_GT(Mix_Paused(-1), 0) << "the mixer's channels are held, not just the clocks";
    Frames(30);
    SoundPlayer::ResumeAll();
    EXPECT_EQ(Mix_Paused(-1), 0);
    EXPECT_TRUE(MusicSource().Audible());

    SoundPlayer::FadeMusic(1, 0, 0.25f);
    // 20 frames, past the 15 the fade takes. Reaching volume 0 must not stop the source.
    Frames(20);
    EXPECT_FLOAT_EQ(SoundPlayer::VolumeMusic(), 0);
    EXPECT_TRUE(SoundPlayer::IsPlaying()) << "faded out, the music still runs (a map may take it back)";
    Frames(70);
    EXPECT_EQ(Effects().OneShotCount(), 0) << "the coins have ended";
}

} // namespace
} // namespace game
