// The kept best run: what is written reads back the same (to a 256th of a unit), compactly; a file
// that is damaged anywhere, cut short or grown is no run at all; playback moves smoothly between
// samples but not across a jump, and stops at the run's end.
#include "game/level/GhostRun.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>

namespace game {
namespace {

// Height climbs by 0.05 a sample and drops back 1.95 at every 40th. The resealed cases below rely
// on the 300 samples and on the three characters of the level name, so a change to either must be
// carried into their bytes and offsets.
GhostRun SomeRun() {
    GhostRun r;
    r.level = "2-5";
    r.time = 12.5f;
    for (int i = 0; i < 300; ++i)
        r.samples.push_back({{3.0f + i * 0.15f, 1.0f + (i % 40) * 0.05f}, uint8_t(i % 7), (i / 50) % 2 == 0});
    r.samples[200].position = {900.0f, -50.0f}; // a reborn far away: too far for a step
    r.samples[201].position = {-900.0f, 12.0f};
    return r;
}

TEST(GhostRunFile, WhatIsWrittenReadsBackTheSameAndCompactly) {
    const GhostRun run = SomeRun();
    const std::string bytes = run.Encode();
    // For 300 samples the limit is 2164 bytes.
    EXPECT_LT(bytes.size(), run.samples.size() * 7 + 64) << "a few bytes a sample";
    std::string why;
    const std::optional<GhostRun> back = GhostRun::Decode(bytes, &why);
    ASSERT_TRUE(back) << why;
    EXPECT_EQ(back->level, run.level);
    EXPECT_FLOAT_EQ(back->time, run.time);
    ASSERT_EQ(back->samples.size(), run.samples.size());
    for (size_t i = 0; i < run.samples.size(); ++i) {
        // Positions are kept in steps of kUnit and may come back up to one step off; state and
        // facing must match exactly.
        EXPECT_NEAR(back->samples[i].position.x, run.samples[i].position.x, GhostRun::kUnit) << i;
        EXPECT_NEAR(back->samples[i].position.y, run.samples[i].position.y, GhostRun::kUnit) << i;
        EXPECT_EQ(back->samples[i].state, run.samples[i].state) << i;
        EXPECT_EQ(back->samples[i].facingRight, run.samples[i].facingRight) << i;
    }
}

TEST(GhostRunFile, ADamagedShortenedOrGrownFileIsNoRun) {
    const std::string good = SomeRun().Encode();
    for (size_t n = 0; n < good.size(); ++n)
        EXPECT_FALSE(GhostRun::Decode(std::string_view(good).substr(0, n))) << "cut to " << n << " bytes";
    // Flips the lowest, then the highest bit of each byte, the four of the closing check sum
    // included.
    for (size_t i = 0; i < good.size(); ++i)
        for (unsigned char bit : {0x01, 0x80}) {
            std::string bad = good;
            bad[i] = static_cast<char>(bad[i] ^ bit);
            EXPECT_FALSE(GhostRun::Decode(bad)) << "byte " << i << " changed";
        }
    EXPECT_FALSE(GhostRun::Decode(good + '\0'));
    // Faults a check sum cannot see, written with a good one: each is still refused.
    const auto resealed = [](std::string body) {
        // The sum covers everything before it and is appended lowest byte first, whatever the
        // machine's own byte order.
        const uint32_t crc = Crc32({reinterpret_cast<const unsigned char*>(body.data()), body.size()});
        for (int k = 0; k < 4; ++k)
            body.push_back(static_cast<char>(crc >> (8 * k)));
        return body;
    };
    const std::string body = good.substr(0, good.size() - 4);
    // The control: an untouched body must decode once resealed, or the refusals below could come
    // from a bad seal instead of the planted fault.
    ASSERT_TRUE(GhostRun::Decode(resealed(body)));
    struct Case {
        const char* what;
        size_t at;
        std::string bytes;
    };
    // Comes to 16; the last 3 are the characters of "2-5", so a longer level name would move the
    // count.
    const size_t countAt = 4 + 2 + 2 + 4 + 1 + 3;
    // Numbers stand lowest byte first: 2d 01 is 301, one more than the samples held, and 00 00 80
    // bf is the float -1. The explicit lengths keep the zero bytes, at which a plain literal would
    // end.
    for (const Case& c : {Case{"another version", 4, std::string("\x02\x00", 2)},
                          Case{"another sample rate", 6, std::string("\x3c\x00", 2)},
                          Case{"a negative time", 8, std::string("\x00\x00\x80\xbf", 4)},
                          Case{"a count beyond the samples", countAt, std::string("\x2d\x01\x00\x00", 4)},
                          Case{"a count past any run", countAt, std::string("\xff\xff\xff\x7f", 4)},
                          Case{"no samples", countAt, std::string("\x00\x00\x00\x00", 4)},
                          Case{"unknown flags", countAt + 4, std::string("\x07", 1)},
                          Case{"a first sample without a place", countAt + 4, std::string("\x01", 1)}}) {
        std::string bad = body;
        bad.replace(c.at, c.bytes.size(), c.bytes);
        EXPECT_FALSE(GhostRun::Decode(resealed(bad))) << c.what;
    }
}

TEST(GhostRunFile, PlaybackMovesBetweenSamplesNotAcrossAJumpAndEndsWithTheRun) {
    GhostRun r;
    r.time = 1;
    r.samples = {{{0, 0}, 1, true}, {{3, 0}, 2, false}, {{3, 0}, 3, false}, {{40, 9}, 4, true}};
    GhostSample s;
    // Times here are counted in sample steps: 0.5 is halfway to the second sample, where gliding
    // would give x = 1.5.
    ASSERT_TRUE(r.At(0.5f / GhostRun::kSampleRate, s));
    EXPECT_FLOAT_EQ(s.position.x, 0) << "3 units in one sample is a jump";
    // A step of (2, 1), about 2.24 units, is short enough to glide, so a quarter of the way is
    // (0.5, 0.25).
    r.samples[1].position = {2, 1};
    ASSERT_TRUE(r.At(0.25f / GhostRun::kSampleRate, s));
    EXPECT_FLOAT_EQ(s.position.x, 0.5f);
    EXPECT_FLOAT_EQ(s.position.y, 0.25f);
    EXPECT_EQ(s.state, 1) << "the state and facing of the sample before";
    EXPECT_TRUE(s.facingRight);
    ASSERT_TRUE(r.At(2.5f / GhostRun::kSampleRate, s));
    EXPECT_FLOAT_EQ(s.position.x, 3) << "not glided towards the far sample";
    // The last sample has no next one to glide to and is held for a step of its own, so the run
    // ends at 4 steps, not 3.
    ASSERT_TRUE(r.At(3.5f / GhostRun::kSampleRate, s));
    EXPECT_FLOAT_EQ(s.position.x, 40);
    EXPECT_FALSE(r.At(4.01f / GhostRun::kSampleRate, s)) << "the run is over";
    EXPECT_FALSE(r.At(-1, s));
    // Times with no sample index (the cast itself would be undefined).
    EXPECT_FALSE(r.At(1e30f, s));
    EXPECT_FALSE(r.At(std::numeric_limits<float>::infinity(), s));
    EXPECT_FALSE(r.At(std::numeric_limits<float>::quiet_NaN(), s));
}

} // namespace
} // namespace game
