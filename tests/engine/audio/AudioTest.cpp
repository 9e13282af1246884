// Sources keep time on the real clock, with or without a sound device.
#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Assets.hpp"
#include "engine/audio/Audio.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "tests/SilentWav.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Low byte first, the order that Ogg headers use: 0x1234 is appended as 34 12.
void Put16(std::string& s, uint16_t v) {
    s += char(v & 0xff), s += char(v >> 8);
}
// The low half goes first, so all four bytes are little-endian: 44100 (0xAC44) becomes 44 AC 00
// 00.
void Put32(std::string& s, uint32_t v) {
    Put16(s, uint16_t(v & 0xffff)), Put16(s, uint16_t(v >> 16));
}

// Two Ogg pages: a Vorbis identification header, then a page whose granule position ends the stream.
void WriteOggPages(const fs::path& file, uint32_t rate, uint64_t lastGranule) {
    // Lays out one Ogg page: the mark, version and flags, the granule position, serial, sequence
    // number and checksum, then a segment table with one entry. One length byte is enough because
    // both bodies are short, 32 and 10 bytes; a body of 255 or more would need more entries.
    auto page = [](uint64_t granule, const std::string& body) {
        std::string p = "OggS";
        p += '\0', p += '\0';
        for (int i = 0; i < 8; ++i)
            p += char((granule >> (8 * i)) & 0xff);
        Put32(p, 1234); // serial
        Put32(p, 0);
        Put32(p, 0);
        p += char(1);
        p += char(body.size());
        return p + body;
    };
    // The packet type and the word "vorbis" take 7 bytes, the version 4 and the channel count 1,
    // which puts the sample rate at byte 12 of the packet.
    std::string id = "\x01vorbis";
    Put32(id, 0);
    id += char(1);
    Put32(id, rate);
    id.append(16, '\0');
    // The second page's body is filler. Its granule position counts samples, so divided by the
    // rate it gives the stream's length.
    std::ofstream(file, std::ios::binary) << page(0, id) + page(lastGranule, std::string(10, 'x'));
}

// Fills a folder with a half-second, a two-second and a broken clip and makes it the assets folder
// for one test. The assets folder, the clip cache and the time scale are shared by the whole
// process, so TearDown resets all three.
class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Each test has its own folder: ctest runs tests of this program side by side.
        dir = fs::path(SB_BINARY_DIR) / "test-audio" /
              ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::create_directories(dir / "sounds");
        test::WriteSilentWav(dir / "sounds/half.wav", 0.5f);
        test::WriteSilentWav(dir / "sounds/long.wav", 2.0f);
        std::ofstream(dir / "sounds/broken.wav") << "RIFF....WAVEnot really";
        // Read before SetAssetsDir replaces it, as TearDown has to put it back.
        oldAssets = AssetsDir();
        SetAssetsDir(dir);
        // Tests use the same clip paths in different folders, so a clip cached by an earlier test
        // must not answer for this one.
        AssetCache<AudioClip>::Clear();
        AudioClip::RegisterLoader();
    }
    void TearDown() override {
        AssetCache<AudioClip>::Clear();
        SetAssetsDir(oldAssets);
        Time::SetScale(1);
    }
    // Runs n frames of 1/60 s each, so 12 frames are 0.2 s.
    static void Frames(World& w, int n) {
        for (int i = 0; i < n; ++i)
            w.Frame(1 / 60.f);
    }
    // The clip is set after the component is added, so the tests call Play themselves. The world
    // owns the source: the pointer is good only as long as the world lives.
    AudioSource* Source(World& w, const char* clip, bool loop = false) {
        auto* s = w.CreateObject("speaker")->AddComponent<AudioSource>();
        s->clip = AssetRef<AudioClip>(clip);
        s->loop = loop;
        return s;
    }
    fs::path dir, oldAssets;
};

TEST_F(AudioTest, ClipLengthIsKnownWithoutADevice) {
    ASSERT_FALSE(Audio::Sounding()) << "tests run on the dummy driver";
    EXPECT_NEAR(AssetRef<AudioClip>("sounds/half.wav")->Length(), 0.5f, 1e-4);
    // 66150 samples at 44100 per second are 1.5 s.
    WriteOggPages(dir / "sounds/tune.ogg", 44100, 44100 * 3 / 2);
    EXPECT_NEAR(AudioClip::Load(dir / "sounds/tune.ogg", "tune")->Length(), 1.5f, 1e-4);
}

TEST_F(AudioTest, BrokenFilesAreLoadErrorsOrSilentStandIns) {
    StrictAssetsScope standIns(false); // stand-ins for broken files are what this shows
    for (const char* name : {"broken.wav", "missing.wav"}) {
        SCOPED_TRACE(name);
        try {
            AudioClip::Load(dir / "sounds" / name, name);
            // Reached only when Load did not throw. An exception of another type leaves the test
            // and fails it too.
            ADD_FAILURE() << "loaded";
        } catch (const LoadError& e) {
            EXPECT_NE(e.File().find(name), std::string::npos);
        }
    }
    std::vector<std::string> lines;
    auto old = SetLogSink([&](std::string_view l) { lines.emplace_back(l); });
    // Through a reference the same broken file gives a usable clip of length 0 instead of an
    // exception. The reference is used twice but one log line is expected, so the fault is told
    // once.
    AssetRef<AudioClip> ref("sounds/broken.wav");
    ASSERT_TRUE(ref);
    EXPECT_EQ(ref->Length(), 0);
    // Put back before the log is checked: the sink writes to the local vector, and a failed ASSERT
    // returns from the test at once.
    SetLogSink(old);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("broken.wav"), std::string::npos);
}

TEST_F(AudioTest, ClipPlaysForItsLengthInSilence) {
    World w;
    auto* s = Source(w, "sounds/half.wav");
    s->Play();
    Frames(w, 24); // 0.4 s
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_NEAR(s->PlaybackTime(), 0.4f, 1e-3);
    Frames(w, 12); // 0.6 s
    EXPECT_FALSE(s->IsPlaying());
    // A clip that has ended reads 0, not its length.
    EXPECT_EQ(s->PlaybackTime(), 0);
}

TEST_F(AudioTest, ClockIsRealTimeSoAStoppedGameDoesNotHoldTheSound) {
    World w;
    auto* s = Source(w, "sounds/half.wav");
    s->Play();
    Time::SetScale(0);
    // 36 frames are 0.6 s of real time, past the clip's 0.5 s, while scaled time stood still.
    Frames(w, 36);
    EXPECT_FALSE(s->IsPlaying());
}

TEST_F(AudioTest, PauseKeepsThePositionAndUnPauseGoesOn) {
    World w;
    auto* s = Source(w, "sounds/half.wav");
    s->Play();
    Frames(w, 12);
    s->Pause();
    // A whole second of pause, twice the clip's length, must not move the position.
    Frames(w, 60);
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_TRUE(s->IsPaused());
    EXPECT_NEAR(s->PlaybackTime(), 0.2f, 1e-3);
    s->UnPause();
    // 12 + 17 = 29 frames are just under 0.5 s and two more are just over. The checks stay off
    // frame 30, where rounding would decide the result.
    Frames(w, 17);
    EXPECT_TRUE(s->IsPlaying());
    Frames(w, 2);
    EXPECT_FALSE(s->IsPlaying()) << "0.2 s before the pause and 0.3 s after make the clip's 0.5 s";
}

TEST_F(AudioTest, PlayAfterPauseStartsTheClipAgain) {
    World w;
    auto* s = Source(w, "sounds/half.wav");
    s->Play();
    Frames(w, 18);
    s->Pause();
    s->Play();
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_EQ(s->PlaybackTime(), 0);
    // 27 frames are 0.45 s. Had Play gone on from the paused 0.3 s, the clip would have ended by
    // now.
    Frames(w, 27);
    EXPECT_TRUE(s->IsPlaying()) << "a full 0.5 s from the new start";
}

TEST_F(AudioTest, LoopKeepsPlayingAndWrapsTheTime) {
    World w;
    auto* s = Source(w, "sounds/half.wav", /*loop*/ true);
    s->Play();
    Frames(w, 45); // 0.75 s
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_NEAR(s->PlaybackTime(), 0.25f, 1e-3);
    s->Stop();
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_EQ(s->PlaybackTime(), 0);
}

TEST_F(AudioTest, PitchScalesTheClock) {
    World w;
    auto* s = Source(w, "sounds/long.wav");
    // At pitch 2 the two-second clip lasts one second, 60 frames; it is checked one frame before
    // and one after.
    s->pitch = 2;
    s->Play();
    Frames(w, 59);
    EXPECT_TRUE(s->IsPlaying());
    Frames(w, 2);
    EXPECT_FALSE(s->IsPlaying());
}

TEST_F(AudioTest, SeveralSourcesPlayOnAwakeAndStopWhenDisabled) {
    World w;
    Object* o = w.InstantiateJson(Json::parse(R"({"name": "Player", "components": [
        {"type": "AudioSource", "clip": "sounds/long.wav", "loop": true, "priority": 0}]})"),
                                  "test");
    auto* second = o->AddComponent<AudioSource>();
    second->clip = AssetRef<AudioClip>("sounds/half.wav");
    second->playOnAwake = false;
    std::vector<AudioSource*> sources;
    o->GetComponents(sources);
    // Components come in the order they were added, so index 0 is the source from the JSON and
    // index 1 the one added by hand.
    ASSERT_EQ(sources.size(), 2u);
    EXPECT_TRUE(sources[0]->IsPlaying());
    EXPECT_FALSE(sources[1]->IsPlaying());
    EXPECT_EQ(sources[0]->priority, 0);
    EXPECT_TRUE(sources[0]->clip == AssetRef<AudioClip>("sounds/long.wav")) << "the clip compares by path";
    sources[1]->Play();
    Frames(w, 10);
    o->SetActive(false);
    EXPECT_FALSE(sources[0]->IsPlaying());
    EXPECT_FALSE(sources[1]->IsPlaying());
    o->SetActive(true);
    EXPECT_TRUE(sources[0]->IsPlaying()) << "play on awake plays at each enable";
    EXPECT_EQ(sources[0]->PlaybackTime(), 0);
}

TEST_F(AudioTest, OneShotsMixOverTheClipAndEndOnTheirOwn) {
    World w;
    auto* s = Source(w, "sounds/long.wav");
    s->PlayOneShot(AssetRef<AudioClip>("sounds/half.wav"), 0.5f);
    s->PlayOneShot(AudioClip::Silent(0.25f));
    EXPECT_FALSE(s->IsPlaying()) << "one-shots are not the clip";
    EXPECT_EQ(s->OneShotCount(), 2);
    // After 0.3 s the 0.25 s one-shot is over and the 0.5 s one goes on, though the source's own
    // clip was never started.
    Frames(w, 18);
    EXPECT_EQ(s->OneShotCount(), 1);
    s->Play();
    s->StopClip();
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_EQ(s->OneShotCount(), 1) << "stopping the clip leaves the one-shots";
    s->Stop();
    EXPECT_EQ(s->OneShotCount(), 0);
    // Twelve one-second shots with no frame between them, so none ends by itself. Eight left means
    // that four were dropped for later ones.
    for (int i = 0; i < 12; ++i)
        s->PlayOneShot(AudioClip::Silent(1));
    EXPECT_EQ(s->OneShotCount(), 8) << "a full set of one-shots makes way for new ones";
}

TEST_F(AudioTest, FadeRunsOnRealTime) {
    World w;
    auto* s = Source(w, "sounds/long.wav");
    s->volume = 1;
    Time::SetScale(0);
    s->FadeVolume(0, 0.5f);
    Frames(w, 15);
    // 15 frames are 0.25 s, half of the fade from 1 to 0. The 16 frames after it pass the end,
    // where the volume must be exactly 0.
    EXPECT_NEAR(s->volume, 0.5f, 1e-3);
    Frames(w, 16);
    EXPECT_EQ(s->volume, 0);
}

TEST_F(AudioTest, EachWorldAdvancesOnlyItsOwnSources) {
    auto* first = new World;
    auto* s = Source(*first, "sounds/long.wav");
    s->Play();
    // Deleted while its source still plays: if worlds shared one list of sources, the second
    // world's frames would reach a source that is gone.
    delete first; // the source goes with it
    World second;
    auto* t = Source(second, "sounds/half.wav");
    t->Play();
    Frames(second, 36);
    EXPECT_FALSE(t->IsPlaying());
}

// The mixing path, on SDL's dummy driver: clips decode, and the most important sources keep channels.
TEST_F(AudioTest, MixerChannelsGoToTheMostImportantSources) {
    // Closed first, so that EnsureOpen below opens the mixer anew with the dummy driver allowed.
    Audio::Shutdown();
    Audio::AllowDummyDriver(true);
    // A destructor does the clean-up because GTEST_SKIP and a failed ASSERT leave the test early.
    // The cached clips go before the mixer closes, as they hold chunks decoded through it.
    struct Restore {
        ~Restore() {
            AssetCache<AudioClip>::Clear();
            Audio::Shutdown();
            Audio::AllowDummyDriver(false);
        }
    } restore;
    if (!Audio::EnsureOpen()) GTEST_SKIP() << "no mixer even on the dummy driver";
    // Makes sure the clip below is loaded with the mixer open, so that it has a chunk.
    AssetCache<AudioClip>::Clear();
    AssetRef<AudioClip> clip("sounds/half.wav");
    ASSERT_NE(clip->Chunk(), nullptr);
    EXPECT_NEAR(clip->Length(), 0.5f, 1e-3);
    {
        // The world ends with this block, so its sources are gone before the mixer is shut down.
        World w;
        std::vector<AudioSource*> minor;
        // Takes every channel with sources of priority 200. A lower number matters more: the
        // source with 0 then gets a channel from one of these, and the one with 250 gets none.
        for (int i = 0; i < Audio::Channels; ++i) {
            auto* s = Source(w, "sounds/half.wav", true);
            s->priority = 200;
            s->Play();
            minor.push_back(s);
        }
        EXPECT_TRUE(minor.back()->Audible());
        auto* music = Source(w, "sounds/half.wav", true);
        music->priority = 0;
        music->Play();
        EXPECT_TRUE(music->Audible());
        auto* other = Source(w, "sounds/half.wav", true);
        other->priority = 250;
        other->Play();
        EXPECT_FALSE(other->Audible()) << "a less important source gets no channel";
        EXPECT_TRUE(other->IsPlaying()) << "but keeps time";
        int audible = 0;
        for (auto* s : minor)
            audible += s->Audible();
        // The music cost exactly one of the minor sources its channel.
        EXPECT_EQ(audible, Audio::Channels - 1);
        Audio::SetMuted(true);
        // A volume of -1 makes Mix_Volume report the channel's volume without changing it.
        EXPECT_EQ(Mix_Volume(0, -1), 0);
        Audio::SetMuted(false);
    }
}

} // namespace
} // namespace engine
